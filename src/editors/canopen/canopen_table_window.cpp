#include "editors/canopen/canopen_table_window.h"

#include <QChildEvent>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "controls/page_control.h"
#include "controls/tab_sheet.h"
#include "controls/zb_button.h"
#include "editors/canopen/canopen_checks.h"
#include "editors/files/special_config_file.h"
#include "grid/clipboard/pasted_text.h"
#include "grid/columns/grid_column_item.h"
#include "grid/columns/zad_column_grid.h"
#include "platform/dialogs.h"
#include "platform/guarded_application.h"
#include "shell/core/device_profile.h"
#include "shell/core/globals.h"
#include "shell/core/modal_result.h"
#include "shell/table_rows/grid_row_routines.h"
#include "shell/ui/shell_look.h"
#include "shell/ui/title_panel.h"

namespace {

constexpr int kClient_Width = 798;
constexpr int kClient_Height = 337;
constexpr int kTitle_Height = 69;
constexpr int kButton_Panel_Height = 40;
constexpr int kRow_Height = 21;

QFont Table_Font() {
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  return font;
}

QFont Code_Font() {
  QFont font(QStringLiteral("Verdana"));
  font.setPixelSize(32);
  return font;
}

// A number typed into a cell is stored without the blanks around it, so
// that "0x2005 " is the number it looks like; the checks, the file and the
// compiler then see "0x2005". The description column keeps its text as typed.
// The columns that hold numbers: all but the row number, the description and the
// On Change check box.
bool Is_Number_Column(const CANopen_Grid_Layout& layout, int ACol) {
  return ACol > 0 && ACol < layout.Columns() && ACol != layout.check_column &&
         layout.groups[ACol] != CANopen_Column_Group::Description;
}

// A number cell as it is stored once its edit ends: without the blanks around it,
// and a COB-ID of the PDO tables in hexadecimal.
QString Stored_Number(const QString& text, int ACol, bool cob_ids) {
  return cob_ids && ACol == 1 ? COB_ID_Shown(text.trimmed()) : text.trimmed();
}

// The left-out lines a warning lists by their text; the rest it counts. A paste
// of thousands of lines would otherwise give a box taller than any screen.
constexpr int kListed_Lines = 5;
constexpr int kListed_Line_Width = 80;

QString Listed_Lines(const QStringList& lines) {
  QStringList listed;
  for (int i = 0; i < lines.size() && i < kListed_Lines; ++i) {
    const QString& line = lines[i];
    listed << (line.size() > kListed_Line_Width ? line.left(kListed_Line_Width - 3) + QStringLiteral("...") : line);
  }
  if (lines.size() > kListed_Lines) listed << QStringLiteral("... and %1 more").arg(lines.size() - kListed_Lines);
  return listed.join(QStringLiteral("\n  "));
}

// A pasted text of more than one field: a tab or a line break, not counting
// the one line end a copied cell carries.
bool Several_Fields(QString text) {
  if (text.endsWith(QLatin1String("\r\n")))
    text.chop(2);
  else if (text.endsWith(QLatin1Char('\n')))
    text.chop(1);
  return text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// What a paste at (left, top) of a grid of `cols` columns and `rows` rows
// cannot put into it: the lines below the last row and the fields right of
// the last column that hold text. Empty when all of it fits.
QString Pasted_Past_The_Table(const QString& text, int left, int top, int cols, int rows, const QString& last_header) {
  std::vector<grid_clipboard::Pasted_Line> lines = grid_clipboard::Split_Pasted_Text(text);
  // The empty line after a final line break is no line of the paste.
  if (lines.size() > 1 && lines.back().Empty) lines.pop_back();
  QStringList below, right;
  for (size_t l = 0; l < lines.size(); ++l) {
    const int row = top + int(l);
    QStringList fields;
    for (const QString& field : lines[l].Fields) fields << grid_clipboard::Decode_Pasted_Field(field);
    if (row >= rows) {
      if (!fields.join(QString()).trimmed().isEmpty()) below << fields.join(QLatin1Char(' ')).trimmed();
      continue;
    }
    const QStringList past = fields.mid(std::max(0, cols - left));
    if (!past.join(QString()).trimmed().isEmpty())
      right << QStringLiteral("row %1: %2").arg(row).arg(past.join(QLatin1Char(' ')).trimmed());
  }
  if (below.isEmpty() && right.isEmpty()) return {};
  QString message = QStringLiteral(
                        "The pasted text does not fit the table, which has %1 rows and ends at the column \"%2\"; what "
                        "did not fit was left out.")
                        .arg(rows - 1)
                        .arg(last_header);
  if (!below.isEmpty())
    message += QStringLiteral("\nLeft out, %1 line(s) after row %2:\n  %3")
                   .arg(below.size())
                   .arg(rows - 1)
                   .arg(Listed_Lines(below));
  if (!right.isEmpty())
    message += QStringLiteral("\nLeft out, the cells after \"%1\" in %2 row(s):\n  %3")
                   .arg(last_header)
                   .arg(right.size())
                   .arg(Listed_Lines(right));
  return message;
}

}  // namespace

CANopen_Table_Window::CANopen_Table_Window(CANopen_Table_Kind kind, const QString& path, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      Layout(CANopen_Window(kind)),
      path_(path) {
  setFont(Table_Font());
  shell_look::Set_Background(this, shell_look::kBackground);

  P_Title = new Title_Panel(this);
  P_Title->setObjectName(QStringLiteral("P_Title"));
  P_Title->setGeometry(0, 0, kClient_Width, kTitle_Height);
  P_Title->L_SW_Code->setFont(Code_Font());
  P_Title->L_SW_Code->setText(SW_Code);

  PageControl1 = new TZadPageControl(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(0, kTitle_Height, kClient_Width, kClient_Height - kTitle_Height - kButton_Panel_Height);
  PageControl1->Set_TabBackGroundColor(shell_look::kBackground);
  // Its one tab shows the only table there is: no focus stop of its own.
  PageControl1->setFocusPolicy(Qt::NoFocus);
  for (int i = 0; i < 2; ++i) pages_[i] = new TZadTabSheet(PageControl1);
  sga = Make_Grid(0);
  sgb = Make_Grid(1);
  Create_Buttons();

  // FormCreate
  setFixedSize(kClient_Width, kClient_Height);
  Page(1 - Layout.shown_page)->Set_TabVisible(false);
  PageControl1->Set_ActivePage(Page(Layout.shown_page));
  Set_Lang();
}

CANopen_Table_Window::~CANopen_Table_Window() = default;

TZadColumnGrid* CANopen_Table_Window::Make_Grid(int index) {
  const CANopen_Grid_Layout& layout = Layout.grids[index];
  auto* grid = new TZadColumnGrid(pages_[index]);
  grid->setObjectName(index == 0 ? QStringLiteral("sga") : QStringLiteral("sgb"));
  auto* fill = new QVBoxLayout(pages_[index]);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(grid);

  grid->setFont(Table_Font());
  grid->SetColCount(layout.Columns());
  grid->SetRowCount(layout.rows);
  grid->SetGridDefaultRowHeight(kRow_Height);
  grid->SetFixedRowHeight(kRow_Height);
  grid->SetScrollBars(ssBoth);
  // One line per cell: a narrow header ("Add B1") stays on its row.
  grid->SetGridWordWrap(false);
  // Every data cell is edited in place, in both grids. Keys as in a
  // spreadsheet: Tab moves on to the next cell (from the last column to the
  // next row, from the last row to the first), Ctrl+C and Ctrl+V copy and
  // paste the selected cells. Enter is the user's option (sgaKeyPress): the
  // grid's own Enter step would tick an On Change box it lands on.
  grid->SetOptions(grid->Options() | goEditing | goColSizing | goTabs);
  TNavigation& keys = grid->Navigation();
  keys.SetTabAdvanceDirection(adLeftRight);
  keys.SetAllowClipboardShortCuts(true);
  // The tables have fixed rows and columns (the file holds no more rows than
  // the grid): a paste past them is cut and says what it left out.
  keys.SetAllowClipboardRowGrow(false);
  keys.SetAllowClipboardColGrow(false);
  for (int c = 0; c < layout.Columns(); ++c) {
    TGridColumnItem& item = *grid->Columns()[c];
    item.SetWidth(layout.widths[c]);
    if (c > 0) item.SetColor(CANopen_Group_Color(layout.groups[c]));
    if (c == layout.check_column) {
      item.SetEditor(edDataCheckBox);
      item.SetCheckTrue(QStringLiteral("Y"));
      item.SetCheckFalse(QStringLiteral("N"));
      item.SetAlignment(taCenter);
    }
  }
  // The grid's own end of an edit and every other way its editor closes lead to
  // Cell_Done; the editor is made on first use, so its arrival is watched.
  grid->viewport()->installEventFilter(this);
  grid->OnEditCellDone = [this, index](TZadIrururOziz*, int, int) { End_Of_Edit(index); };
  const bool cob_ids = Layout.kind == CANopen_Table_Kind::PDO;
  // Pasted numbers are stored as typed ones are once their edit ends. Text
  // entering an open editor reaches this event with the editor open, however
  // it came (the keys, the editor's menu, the middle button, a drop): one
  // field is typing, its edit end stores it; several fields never go into
  // one cell's editor but paste as cells from its cell.
  grid->OnClipboardBeforePasteCell = [this, grid_layout = &layout, cob_ids](TZadIrururOziz* Sender, int ACol, int ARow,
                                                                            QString& Value, bool& Allow) {
    if (Sender->EditorMode()) {
      if (!Several_Fields(Value)) return;
      Allow = false;
      Paste_Cells_From_Editor(Sender, ACol, ARow, Value);
      return;
    }
    if (Is_Number_Column(*grid_layout, ACol)) Value = Stored_Number(Value, ACol, cob_ids);
  };
  grid->OnClipboardPaste = [this](TZadIrururOziz* Sender, bool& Allow) { Paste_Within_Table(Sender, Allow); };
  grid->OnKeyPress = [this](TZadIrururOziz* Sender, QChar& Key) { sgaKeyPress(Sender, Key); };
  grid->OnDblClickCell = [this](TZadIrururOziz* Sender, int ARow, int ACol) { sgaDblClickCell(Sender, ARow, ACol); };
  if (Layout.cell_hints[index])
    grid->OnGridHint = [this](TZadIrururOziz* Sender, int ARow, int ACol, QString& hintstr) {
      sgaGridHint(Sender, ARow, ACol, hintstr);
    };
  return grid;
}

void CANopen_Table_Window::Create_Buttons() {
  P_Button = new QWidget(this);
  P_Button->setObjectName(QStringLiteral("P_Button"));
  P_Button->setGeometry(0, kClient_Height - kButton_Panel_Height, kClient_Width, kButton_Panel_Height);
  TZbButton** buttons[] = {&Btn_OK, &Btn_Cancel, &Btn_DelRow, &Btn_InsRow, &Btn_CopyRow, &Btn_PasteRow};
  const char* names[] = {"Btn_OK", "Btn_Cancel", "Btn_DelRow", "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"};
  for (int i = 0; i < 6; ++i) {
    auto* button = new TZbButton(P_Button);
    button->setObjectName(QLatin1String(names[i]));
    button->setGeometry(16 + 118 * i, 6, 110, 28);
    button->Set_Color(shell_look::kBackground);
    button->Set_ColorWhenDown(shell_look::kPressed);
    *buttons[i] = button;
  }
  Btn_Cancel->Set_Cancel(true);
  Btn_Cancel->OnClick = [this] { Btn_CancelClick(); };
  Btn_OK->OnClick = [this] { Btn_OKClick(); };
  Btn_DelRow->OnClick = [this] { Btn_DelRowClick(); };
  Btn_InsRow->OnClick = [this] { Btn_InsRowClick(); };
  Btn_CopyRow->OnClick = [this] { Btn_CopyRowClick(); };
  Btn_PasteRow->OnClick = [this] { Btn_PasteRowClick(); };
}

// ---- texts

void CANopen_Table_Window::Set_Lang() {
  setWindowTitle(Lang(Layout.caption));
  P_Title->L_SW_Desc->setText(Lang(Layout.caption + 1));
  TZbButton* buttons[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
  for (int i = 0; i < 6; ++i) {
    buttons[i]->Set_Caption(Lang(Layout.buttons[i]));
    buttons[i]->setToolTip(Lang(Layout.button_hints[i]));
  }
  TZadColumnGrid* grids[] = {sga, sgb};
  for (int g = 0; g < 2; ++g) {
    const CANopen_Grid_Layout& layout = Layout.grids[g];
    pages_[g]->Set_Caption(Lang(layout.page_caption));
    for (int c = 0; c < layout.Columns(); ++c) grids[g]->Columns()[c]->SetHeader(Lang(layout.first_header + c));
    QStringList& hints = hint_lists_[g];
    hints.clear();
    for (int c = 1; c < layout.Columns(); ++c) hints << Lang(layout.first_hint + c - 1);
  }
}

// ---- opening

void CANopen_Table_Window::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    FormShow();
    Place_Window();
  }
  QDialog::showEvent(event);
}

void CANopen_Table_Window::Place_Window() {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void CANopen_Table_Window::FormShow() {
  TZadColumnGrid* grids[] = {sga, sgb};
  for (TZadColumnGrid* grid : grids) {
    // An editor left open by a cancelled showing goes without its text.
    if (grid->EditorMode()) grid->HideInplaceEdit();
    open_edits_[size_t(Grid_Index(grid))].reset();
    for (int r = 1; r < grid->RowCount(); ++r) {
      grid->SetCellEx(0, r, QString::number(r));
      for (int c = 1; c < grid->ColCount(); ++c) grid->SetCellEx(c, r, QString());
    }
  }
  PageControl1->Set_ActivePage(Page(Layout.shown_page));
  NByte_IN = canopen_rules::kProcess_Area_Bytes;
  NByte_OUT = canopen_rules::kProcess_Area_Bytes;

  const CANopen_Tables_Load load = Read_CANopen_Tables(path_, Layout.kind);
  for (int g = 0; g < 2; ++g) {
    const std::vector<CANopen_Row>& rows = load.tables.lists[g];
    for (int r = 0; r < static_cast<int>(rows.size()) && r + 1 < grids[g]->RowCount(); ++r)
      for (int c = 0; c < rows[r].size() && c + 1 < grids[g]->ColCount(); ++c)
        grids[g]->SetCellEx(c + 1, r + 1, rows[r][c]);
  }
  QStringList problems;
  if (!load.error.isEmpty()) problems << load.error;
  if (!load.shortfall.isEmpty()) problems << load.shortfall;
  unfinished_read_ = problems.join(QLatin1Char('\n'));
  // Cleared also after a failed read: a row copied before may not be pasted.
  Copy_Flag(0) = false;
  Copy_Flag(1) = false;
  for (int g = 0; g < 2; ++g) loaded_rows_[g] = Grid_Rows(g);
  // Typing goes into the table at once, not into a button.
  TZadColumnGrid* shown = Active_Grid();
  shown->FocusCell(1, 1);
  shown->setFocus(Qt::OtherFocusReason);
  if (!unfinished_read_.isEmpty()) dialogs::Error(this, unfinished_read_);
}

// ---- grids

int CANopen_Table_Window::Active_Page_Index() const { return PageControl1->ActivePage() == pages_[0] ? 0 : 1; }

TZadColumnGrid* CANopen_Table_Window::Active_Grid() const { return Active_Page_Index() == 0 ? sga : sgb; }

int CANopen_Table_Window::Grid_Index(const TZadIrururOziz* grid) const { return grid == sga ? 0 : 1; }

std::vector<CANopen_Row> CANopen_Table_Window::Grid_Rows(int grid) const {
  const TZadColumnGrid* source = grid == 0 ? sga : sgb;
  std::vector<CANopen_Row> rows;
  rows.reserve(source->RowCount());
  for (int r = 1; r < source->RowCount(); ++r) {
    CANopen_Row cells;
    for (int c = 1; c < source->ColCount(); ++c) cells << const_cast<TZadColumnGrid*>(source)->GetCellEx(c, r);
    rows.push_back(cells);
  }
  return rows;
}

// A button pressed while a cell is being typed acts on the typed text, stored
// as leaving the cell stores it.
void CANopen_Table_Window::Store_Open_Edits() {
  TZadColumnGrid* grids[] = {sga, sgb};
  for (int g = 0; g < 2; ++g) {
    if (grids[g]->EditorMode()) grids[g]->HideInplaceEdit();
    Cell_Done(g);
  }
}

bool CANopen_Table_Window::eventFilter(QObject* watched, QEvent* event) {
  TZadColumnGrid* grids[] = {sga, sgb};
  for (int g = 0; g < 2; ++g) {
    if (grids[g] == nullptr) continue;
    if (watched == grids[g]->viewport()) {
      if (event->type() == QEvent::ChildAdded)
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
          child->installEventFilter(this);
    } else if (watched == grids[g]->InplaceEditor()) {
      if (event->type() == QEvent::Show) Editor_Shown(g);
      if (event->type() == QEvent::Hide) Editor_Hidden(g);
    }
  }
  return QDialog::eventFilter(watched, event);
}

void CANopen_Table_Window::Editor_Shown(int grid) {
  TZadColumnGrid* source = grid == 0 ? sga : sgb;
  const int col = source->Col(), row = source->Row();
  std::optional<Open_Edit>& edit = open_edits_[size_t(grid)];
  // Opened again on its cell before the end of the last edit was handled: one edit.
  if (edit && edit->col == col && edit->row == row) return;
  Cell_Done(grid);
  edit = Open_Edit{col, row, source->GetCellEx(col, row)};
}

// The end is handled once the grid is done with the cell: its own closing
// writes the editor's text into it after the editor hides.
void CANopen_Table_Window::Editor_Hidden(int grid) {
  QMetaObject::invokeMethod(
      this, [this, grid] { End_Of_Edit(grid); }, Qt::QueuedConnection);
}

void CANopen_Table_Window::End_Of_Edit(int grid) {
  const std::optional<Open_Edit>& edit = open_edits_[size_t(grid)];
  const TZadColumnGrid* source = grid == 0 ? sga : sgb;
  // Keys typed fast may have opened the cell's editor again meanwhile.
  if (!edit || (source->EditorMode() && source->Col() == edit->col && source->Row() == edit->row)) return;
  Cell_Done(grid);
}

void CANopen_Table_Window::Cell_Done(int grid) {
  std::optional<Open_Edit>& edit = open_edits_[size_t(grid)];
  if (!edit) return;
  const Open_Edit done = *edit;
  edit.reset();
  TZadColumnGrid* source = grid == 0 ? sga : sgb;
  if (!Is_Number_Column(Layout.grids[size_t(grid)], done.col) || done.row >= source->RowCount()) return;
  const QString typed = source->GetCellEx(done.col, done.row);
  if (typed == done.before) return;
  const QString stored = Stored_Number(typed, done.col, Layout.kind == CANopen_Table_Kind::PDO);
  if (stored != typed) source->SetCellEx(done.col, done.row, stored);
}

// Ctrl+V on the grid: the paste runs here so that what did not fit is said
// after it. A paste into an open editor goes by the editor's text
// (OnClipboardBeforePasteCell), which need not be the clipboard's: the
// middle button pastes the selected text, a drop its own.
void CANopen_Table_Window::Paste_Within_Table(TZadIrururOziz* Sender, bool& Allow) {
  if (Sender->EditorMode() || !Allow) return;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasText()) return;
  Allow = false;
  const TGridRect sel = Sender->Selection();
  const int left = std::min(sel.Left, sel.Right), top = std::min(sel.Top, sel.Bottom);
  auto* grid = static_cast<TZadColumnGrid*>(Sender);
  const QString cut = Pasted_Past_The_Table(data->text(), left, top, grid->ColCount(), grid->RowCount(),
                                            grid->Columns()[grid->ColCount() - 1]->Header());
  Sender->PasteSelectionFromClipboard();
  if (!cut.isEmpty()) dialogs::Warning(this, cut);
}

// Several fields entering the editor of (col, row) (Tab or Enter opens the
// next cell's at once): what was typed there is stored, then the fields paste
// as cells from that cell, as they do without the editor.
void CANopen_Table_Window::Paste_Cells_From_Editor(TZadIrururOziz* Sender, int col, int row, const QString& text) {
  Store_Open_Edits();
  Sender->setFocus(Qt::OtherFocusReason);
  auto* grid = static_cast<TZadColumnGrid*>(Sender);
  const QString cut = Pasted_Past_The_Table(text, col, row, grid->ColCount(), grid->RowCount(),
                                            grid->Columns()[grid->ColCount() - 1]->Header());
  int rows = 0, cols = 0;
  grid->PasteText(col, row, rows, cols, text);
  if (!cut.isEmpty()) dialogs::Warning(this, cut);
}

void CANopen_Table_Window::sgaKeyPress(TZadIrururOziz* Sender, QChar& Key) { Grid_Enter_Next_Cell(*Sender, Key); }

void CANopen_Table_Window::sgaGridHint(TZadIrururOziz* Sender, int ARow, int ACol, QString& hintstr) {
  hintstr = ARow == 0 && ACol >= 1 ? hint_lists_[Grid_Index(Sender)].value(ACol - 1) : QString();
}

void CANopen_Table_Window::sgaDblClickCell(TZadIrururOziz* Sender, int ARow, int ACol) {
  Grid_DblClick_AutoSize(*Sender, ARow, ACol);
}

// ---- buttons

bool CANopen_Table_Window::Controllo_dati() {
  const int shown = Layout.shown_page, hidden = 1 - Layout.shown_page;
  const int32_t area[2] = {NByte_IN, NByte_OUT};
  if (const auto failure = Check_CANopen_Grid(Layout.kind, shown, Grid_Rows(shown), area[shown])) {
    dialogs::Error(this, failure->text);
    Focus_Cell(shown, failure->column, failure->row);
    return false;
  }
  for (const int grid : {shown, hidden})
    if (const auto failure = Check_CANopen_Texts(Layout.kind, grid, Grid_Rows(grid))) {
      dialogs::Error(this, failure->text);
      Focus_Cell(grid, failure->column, failure->row);
      return false;
    }
  if (const auto failure = Check_CANopen_Grid(Layout.kind, hidden, Grid_Rows(hidden), area[hidden]))
    dialogs::Warning(this, failure->text);
  return true;
}

// The file ends at a row whose first cell is blank; rows after it that hold
// text would be lost without a word.
bool CANopen_Table_Window::Confirm_Dropped_Rows() {
  for (int g = 0; g < 2; ++g) {
    const std::optional<int> row = CANopen_Dropped_Rows(Grid_Rows(g), Layout.grids[g].check_column);
    if (!row) continue;
    // With row 1 empty, there is no row before it to save.
    const QString question = *row == 1 ? QStringLiteral(
                                             "Nothing of this table would be saved: the file would hold it empty.\nDo "
                                             "you want to save it empty?")
                                       : QStringLiteral("Do you want to save the rows before it?");
    const QString text = QStringLiteral(
                             "Row %1 of the table \"%2\" has an empty first column: it and the rows after it will "
                             "not be saved.\n%3")
                             .arg(*row)
                             .arg(pages_[g]->Caption(), question);
    if (!dialogs::Ask_Yes_No_Default_No(this, text)) {
      Focus_Cell(g, 1, *row);
      return false;
    }
  }
  return true;
}

bool CANopen_Table_Window::Confirm_Unfinished_Read() {
  if (unfinished_read_.isEmpty()) return true;
  return dialogs::Ask_Yes_No_Default_No(
      this, unfinished_read_ + QStringLiteral("\n\nThe file was not read completely. Do you want to replace it "
                                              "with the tables as they are shown?"));
}

// A PDO on an identifier of another CANopen service is allowed, but named.
bool CANopen_Table_Window::Confirm_Reserved_COB_IDs() {
  if (Layout.kind != CANopen_Table_Kind::PDO) return true;
  QStringList lines;
  for (int g = 0; g < 2; ++g)
    lines << Reserved_COB_ID_Rows(Grid_Rows(g), QLatin1Char('[') + pages_[g]->Caption() + QLatin1Char(']'));
  if (lines.isEmpty()) return true;
  const QString text = QStringLiteral(
                           "These COB-IDs belong to other services of the CANopen profile:\n%1\n\nDo you want to "
                           "save them all the same?")
                           .arg(lines.join(QLatin1Char('\n')));
  if (dialogs::Message(this, dialogs::Kind::Warning, text, dialogs::Yes | dialogs::No | dialogs::Default_No) ==
      dialogs::Yes)
    return true;
  // The first COB-ID named in the shown table is the one to change.
  const int shown = Layout.shown_page;
  const std::optional<int> row = First_Reserved_COB_ID_Row(Grid_Rows(shown));
  Focus_Cell(shown, 1, row.value_or(0));
  return false;
}

void CANopen_Table_Window::Btn_OKClick() {
  Store_Open_Edits();
  if (!Controllo_dati()) return;
  // Nothing to ask about when the file cannot be replaced at all.
  if (const QString refused = Config_File_Target_Refusal(path_); !refused.isEmpty()) {
    dialogs::Error(this, refused);
    Return_Focus_To_Grid(0);
    return;
  }
  if (!Confirm_Reserved_COB_IDs() || !Confirm_Dropped_Rows()) return;
  if (!Confirm_Unfinished_Read()) {
    Return_Focus_To_Grid(0);
    return;
  }
  CANopen_Tables tables;
  for (int g = 0; g < 2; ++g) tables.lists[g] = Grid_Rows(g);
  try {
    Write_CANopen_Tables(path_, tables, Layout.kind, Device_Type());
  } catch (const std::exception& error) {
    Show_Exception(error);
    Return_Focus_To_Grid(0);
    return;
  }
  unfinished_read_.clear();
  done(mrOk);
}

bool CANopen_Table_Window::Rows_Edited() const {
  for (int g = 0; g < 2; ++g)
    if (Grid_Rows(g) != loaded_rows_[g]) return true;
  return false;
}

void CANopen_Table_Window::Btn_CancelClick() {
  Store_Open_Edits();
  if (Rows_Edited() && !dialogs::Ask_Yes_No_Default_No(this, Lang(467))) return;
  done(mrCancel);
}

// Escape goes through Cancel and its question.
void CANopen_Table_Window::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    Btn_CancelClick();
    return;
  }
  QDialog::keyPressEvent(event);
}

// So does the title-bar close box: it would otherwise drop the edited rows
// without a word.
void CANopen_Table_Window::closeEvent(QCloseEvent* event) {
  if (isVisible()) {
    event->ignore();
    Btn_CancelClick();
    return;
  }
  QDialog::closeEvent(event);
}

// After a row button the keys go to the table again: typed text lands in a
// cell, and Enter or a blank does not press the button once more.
void CANopen_Table_Window::Return_Focus_To_Grid(int col) {
  TZadColumnGrid* grid = Active_Grid();
  if (col > 0) grid->FocusCell(col, grid->Row());
  grid->setFocus(Qt::OtherFocusReason);
}

// A cell of the hidden grid cannot be shown: the keys go to the shown one.
void CANopen_Table_Window::Focus_Cell(int grid, int col, int row) {
  TZadColumnGrid* shown = Active_Grid();
  if (grid == Grid_Index(shown) && col > 0 && row > 0) shown->FocusCell(col, row);
  shown->setFocus(Qt::OtherFocusReason);
}

void CANopen_Table_Window::Btn_InsRowClick() {
  Store_Open_Edits();
  TZadColumnGrid* grid = Active_Grid();
  // Inserting pushes the last row out of the table: its texts would be lost.
  const int last = grid->RowCount() - 1;
  const CANopen_Row last_row = Grid_Rows(Grid_Index(grid)).back();
  bool holds_text = false;
  for (int c = 0; c < last_row.size(); ++c)
    if (c + 1 != Layout.grids[Grid_Index(grid)].check_column && !last_row[c].trimmed().isEmpty()) holds_text = true;
  if (holds_text &&
      !dialogs::Ask_Yes_No_Default_No(
          this, QStringLiteral("The last row (row %1) is not empty: inserting a row moves it out of the table and "
                               "its texts are lost.\nDo you want to insert the row all the same?")
                    .arg(last))) {
    Return_Focus_To_Grid(0);
    return;
  }
  Grid_Insert_Row(grid->Row(), *grid);
  // The new row is typed from its first cell.
  Return_Focus_To_Grid(1);
}

void CANopen_Table_Window::Btn_DelRowClick() {
  Store_Open_Edits();
  TZadColumnGrid* grid = Active_Grid();
  const int row = grid->Row();
  // Enter in the question keeps the row.
  if (dialogs::Ask_Yes_No_Default_No(this, Lang(Layout.delete_question) + QString::number(row)))
    Grid_Delete_Row(row, *grid);
  Return_Focus_To_Grid(0);
}

void CANopen_Table_Window::Btn_CopyRowClick() {
  Store_Open_Edits();
  const int page = Active_Page_Index();
  Grid_Copy_Row(*Active_Grid(), Active_Grid()->Row());
  // Cleared first: the server window's two pages share one flag.
  Copy_Flag(1 - page) = false;
  Copy_Flag(page) = true;
  Return_Focus_To_Grid(0);
}

void CANopen_Table_Window::Btn_PasteRowClick() {
  Store_Open_Edits();
  TZadColumnGrid* grid = Active_Grid();
  Grid_Paste_Row(*grid, grid->Row(), Copy_Flag(Active_Page_Index()));
  Return_Focus_To_Grid(0);
}
