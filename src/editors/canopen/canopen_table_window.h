#pragma once
#include <QDialog>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "editors/canopen/canopen_window_layout.h"
#include "editors/files/canopen_table_file.h"
#include "shell/rules/canopen_rules.h"

class QChar;
class TZadColumnGrid;
class TZadIrururOziz;
class TZadPageControl;
class TZadTabSheet;
class TZbButton;
class Title_Panel;

// The family of the three CANopen table windows: two pages with one column
// grid each, mirroring the two lists of the window's file; one page's tab is
// hidden, so the user works on one table, while the hidden page's rows are
// still loaded, checked and written back. Every opening reloads the grids
// from the file and puts the focus in the first data cell of the shown grid;
// OK checks the filled rows and writes the file; Cancel, Escape and the close
// box ask before dropping rows edited since the opening.
class CANopen_Table_Window : public QDialog {
  Q_OBJECT
 public:
  ~CANopen_Table_Window() override;

  void Set_Lang();
  // The checks of both grids. A failure in the shown grid is an error box
  // and false; one in the hidden grid, whose rows only the file can have
  // given, is a warning and does not stop the save.
  bool Controllo_dati();
  void Btn_OKClick();
  void Btn_CancelClick();
  void Btn_InsRowClick();
  void Btn_DelRowClick();
  void Btn_CopyRowClick();
  void Btn_PasteRowClick();
  // Shared by both grids; Sender is the grid.
  void sgaKeyPress(TZadIrururOziz* Sender, QChar& Key);
  void sgaGridHint(TZadIrururOziz* Sender, int ARow, int ACol, QString& hintstr);
  void sgaDblClickCell(TZadIrururOziz* Sender, int ARow, int ACol);

  // The grid of the active page.
  TZadColumnGrid* Active_Grid() const;
  // Cells of columns 1 .. of the data rows 1 .. of grid 0 (sga) or 1 (sgb).
  std::vector<CANopen_Row> Grid_Rows(int grid) const;

  const CANopen_Window_Layout& Layout;

  Title_Panel* P_Title;
  TZadPageControl* PageControl1;
  TZadColumnGrid* sga = nullptr;
  TZadColumnGrid* sgb = nullptr;
  QWidget* P_Button;
  TZbButton* Btn_OK;
  TZbButton* Btn_Cancel;
  TZbButton* Btn_DelRow;
  TZbButton* Btn_InsRow;
  TZbButton* Btn_CopyRow;
  TZbButton* Btn_PasteRow;

  // Sizes of the gateway's input and output process-data areas, which the
  // address checks of the first and second grid go by.
  int32_t NByte_IN = canopen_rules::kProcess_Area_Bytes;
  int32_t NByte_OUT = canopen_rules::kProcess_Area_Bytes;

 protected:
  // path: the global that names the window's file (read at each opening
  // and OK, as the active configuration changes).
  CANopen_Table_Window(CANopen_Table_Kind kind, const QString& path, QWidget* parent);

  TZadTabSheet* Page(int index) const { return pages_[index]; }
  // Entry i: the hint of column i + 1 of the grid.
  QStringList& Hint_List(int grid) { return hint_lists_[grid]; }
  // The copy flag that lets a row be pasted on the page (the server window
  // has one flag for both pages).
  virtual bool& Copy_Flag(int page) = 0;

  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Watches the grids' in-place editors come and go.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TZadColumnGrid* Make_Grid(int index);
  void Create_Buttons();
  void FormShow();
  void Place_Window();
  int Active_Page_Index() const;
  int Grid_Index(const TZadIrururOziz* grid) const;
  void Store_Open_Edits();
  // The end of an edit of grid 0 or 1, however its cell was left (Enter,
  // Tab, a click on another cell, on a fixed cell, on a button; the grid
  // closing its editor for a reason of its own): a number typed is stored
  // without the blanks around it, a COB-ID typed in decimal is shown back in
  // hexadecimal. A cell left as it was when its editor opened keeps its text.
  void Cell_Done(int grid);
  void Editor_Shown(int grid);
  void Editor_Hidden(int grid);
  // Cell_Done, unless the editor is open on the cell again.
  void End_Of_Edit(int grid);
  // Makes the cell of the shown grid current, with the focus (a refused one).
  void Focus_Cell(int grid, int col, int row);
  void Paste_Within_Table(TZadIrururOziz* Sender, bool& Allow);
  void Paste_Cells_From_Editor(TZadIrururOziz* Sender, int col, int row, const QString& text);
  // col > 0: that cell of the current row becomes the current cell.
  void Return_Focus_To_Grid(int col);
  bool Confirm_Dropped_Rows();
  bool Confirm_Reserved_COB_IDs();
  bool Confirm_Unfinished_Read();
  bool Rows_Edited() const;

  const QString& path_;
  std::array<TZadTabSheet*, 2> pages_{};
  std::array<QStringList, 2> hint_lists_;
  // Why the last reading of the file stopped short; empty when it was read
  // whole. OK then asks before replacing the file.
  QString unfinished_read_;
  // Both grids' rows as the opening loaded them: Cancel asks when they differ.
  std::array<std::vector<CANopen_Row>, 2> loaded_rows_;
  // Per grid, the cell whose editor is open or has just closed, with its text
  // from before the edit; cleared by Cell_Done.
  struct Open_Edit {
    int col;
    int row;
    QString before;
  };
  std::array<std::optional<Open_Edit>, 2> open_edits_;
};
