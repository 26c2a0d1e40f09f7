// A window with a string grid for the tests of the ways out of a cell
// editor: 7 rows and 5 columns, column 2 editing with one editor type, an
// undo list, a handler counting validations (and refusing on demand), a
// custom editor link, and another control to lose the focus to.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

#include "../grid/edit/editor_grid.h"
#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/edit/edit_link.h"
#include "grid/undo/zad_grid_undo_redo.h"

namespace exits {

// A link whose control is a multi-line edit, in the cell or on a popup.
class Lines_Link : public TEditLink {
 public:
  QPointer<QPlainTextEdit> edit;

  QWidget* GetEditControl() override { return edit; }
  void CreateEditor(QWidget* AParent) override {
    if (edit && edit->parentWidget() == AParent) return;
    delete edit;
    edit = new QPlainTextEdit(AParent);
    edit->installEventFilter(this);
  }
  QString GetEditorValue() override { return edit ? edit->toPlainText() : QString(); }
  void SetEditorValue(const QString& s) override {
    if (edit) edit->setPlainText(s);
  }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched == edit.data() && Event->type() == QEvent::KeyPress) {
      auto* key_event = static_cast<QKeyEvent*>(Event);
      int key = key_event->key();
      EditKeyDown(Watched, key, key_event->modifiers());
      if (key == 0) return true;
    }
    return TEditLink::eventFilter(Watched, Event);
  }
};

struct Exit_Grid {
  QWidget window;
  TZadIrururOziz* grid = new TZadIrururOziz(&window);
  QLineEdit* other = new QLineEdit(&window);
  TZadGridUndoRedo undo;
  Lines_Link link;
  int validations = 0;
  bool refuse = false;

  explicit Exit_Grid(TEditorType Type, bool Popup = false) {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(grid);
    layout->addWidget(other);
    window.resize(560, 320);
    grid->SetRowCount(7);
    grid->SetColCount(5);
    grid->SetOptions(grid->Options() | goEditing);
    grid->OnGetEditorType = [Type](TZadIrururOziz*, int ACol, int, TEditorType& AEditor) {
      if (ACol == 2) AEditor = Type;
    };
    grid->SetUndoRedo(&undo);
    undo.SetGrid(grid);
    link.SetEditStyle(Popup ? esPopup : esInplace);
    link.SetPopupWidth(120);
    link.SetPopupHeight(60);
    grid->SetEditLink(&link);
    for (const char* item : {"5", "7", "57", "75"}) grid->AddComboString(QString::fromLatin1(item));
    grid->OnCellValidate = [this](TZadIrururOziz*, int, int, QString&, bool& Valid) {
      ++validations;
      if (refuse) Valid = false;
    };
    window.show();
    window.activateWindow();
  }
  QString Cell(int c, int r) { return grid->Store().Text(c, r); }
  void Fill(const QString& Edited) {
    for (int r = 1; r < 6; ++r)
      for (int c = 0; c < 5; ++c) grid->Store().Set_Text(c, r, QStringLiteral("%1").arg(c * 10 + r));
    grid->Store().Set_Text(2, 2, Edited);
    grid->FloatingFooter().SetVisible(true);
    grid->FloatingFooter().SetColumnCalc(2, acSUM);
    grid->CalcFooter(-1);
  }
  QString Footer() { return Cell(2, grid->RowCount() - 1); }
  // Opens (c, r) and types 7 into whatever took the focus.
  QWidget* Open_And_Type(int c, int r) {
    grid->FocusCell(c, r);
    grid->setFocus();
    grid->ShowInplaceEdit();
    Settle();
    QWidget* editor = QApplication::focusWidget();
    if (editor && editor != grid) {
      QTest::keyClick(editor, Qt::Key_7);
      Settle();
    }
    return editor;
  }
};

}  // namespace exits
