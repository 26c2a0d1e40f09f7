#pragma once
// The editing state of the string grid that its editor controls read and
// set while they end an edit: the cell text from before editing, the text a
// validation produced, the advance lock after a refused value and the grid's
// own key handling. One place, so that the grid opens its private editing
// fields to its editors and to nothing else.
#include <QCoreApplication>
#include <QKeyEvent>

#include "grid/core/zad_irurur_oziz.h"

struct Grid_Edit_Access {
  static QString& Cell_Cache(TZadIrururOziz& g) { return g.FCellCache; }
  static QString& New_Cell_Text(TZadIrururOziz& g) { return g.FNewCellText; }
  static bool& No_Auto_Advance(TZadIrururOziz& g) { return g.FNoAutoAdvance; }
  static bool& No_Edit_Change(TZadIrururOziz& g) { return g.FNoEditChange; }
  static bool& Validating(TZadIrururOziz& g) { return g.FValidating; }
  static bool& Mouse_Started(TZadIrururOziz& g) { return g.LButFlg; }
  // Where the press that started the edit landed (viewport coordinates).
  static QPoint Press_Point(const TZadIrururOziz& g) { return QPoint(g.Clickposx, g.Clickposy); }
  static TEditorType& Edit_Control(TZadIrururOziz& g) { return g.EditControl; }
  static bool& Edit_Mode(TZadIrururOziz& g) { return g.FEditMode; }
  // Set by an editor that was left with Escape: its write-back leaves the
  // cell alone.
  static bool& Escaped(TZadIrururOziz& g) { return g.FEscaped; }
  // Escape: the cell gets back its text from when the edit opened (a value
  // refused meanwhile may have been stored), and the write-back leaves it.
  static void Escape_Edit(TZadIrururOziz& g) {
    if (g.CurrentCell() != g.FCellCache) g.RestoreEditedCell();
    g.FEscaped = true;
  }
  // What an editor ending with Value stores and validates: Value, or the
  // cell's own text when Value is the one the editor opened with.
  static QString Stored_Text(TZadIrururOziz& g, const QString& Value, const QString& Opened) {
    return Value == Opened ? g.CurrentCell() : Value;
  }

  // What opening a special editor starts with: the grid is editing the
  // current cell, whose text validation compares against.
  static void Start_Special_Edit(TZadIrururOziz& g) {
    g.FEditing = true;
    g.FEditActive = true;
    g.FLastValidation = true;
    g.RememberOldCell(g.Col(), g.Row());
  }

  // A key handed to the grid as if pressed on it.
  static void Send_Key(TZadIrururOziz& g, QEvent::Type Type, int Key, Qt::KeyboardModifiers Shift) {
    QKeyEvent event(Type, Key, Shift);
    QCoreApplication::sendEvent(&g, &event);
  }
  static void Post_Key(TZadIrururOziz& g, int Key, Qt::KeyboardModifiers Shift) {
    QCoreApplication::postEvent(&g, new QKeyEvent(QEvent::KeyPress, Key, Shift));
  }
  // The grid's own move for a navigation key (without its editor checks).
  static void Grid_Move(TZadIrururOziz& g, int Key, Qt::KeyboardModifiers Shift) { g.HandleKeyDown(Key, Shift); }

  // The drop-down editors' members: the library above the grid that makes
  // these editors defines them and reaches them here from the hooks it
  // registers (drop_down_editor_hooks.h).
  static void Open_Drop_Down(TZadIrururOziz& g, TEditorType Type, int ACol, int RCol, int ARow, const TRect& R,
                             TColor C, const QString& T) {
    g.Open_Drop_Down(Type, ACol, RCol, ARow, R, C, T);
  }
  static void Store_Drop_Down(TZadIrururOziz& g, int RCol, int ARow) { g.Store_Drop_Down(RCol, ARow); }
  static bool Drop_Down_Changed(TZadIrururOziz& g) { return g.Drop_Down_Changed(); }
  static class TGridColorDropDown* Color_Picker(TZadIrururOziz& g) { return g.FColorPickerDropDown; }
  static class TGridImageDropDown* Image_Picker(TZadIrururOziz& g) { return g.FImagePickerDropDown; }
};
