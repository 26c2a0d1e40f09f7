// Anchors and form controls in the cells of TZadIrururOziz. The cell's text
// is laid out by the mini-HTML renderer where painting puts it, and the
// point is tested against it: hovering an anchor shows the hand cursor and
// fires the enter and exit events, a click follows the anchor (a "cell://R3C2"
// anchor makes that cell current; a web link opens) or works the form
// control under it: CHECK toggles, RADIO selects within the cell, BUTTON
// draws pressed until the release, EDIT, PASSWORD, MASK and COMBO open a
// floating editor whose text is written back into the control's VALUE.
#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QUrl>

#include "controls/editors/combo_list_popup.h"
#include "grid/core/control_editors.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/editfilter/edit_mask.h"
#include "grid/html/html_controls.h"
#include "grid/html/html_text_scan.h"
#include "grid/store/text_helpers.h"

namespace {

// Matches the opening of the tag in either case. Html_Cell_Click and Html_Control_Key use it to
// tell a form cell from a cell that has anchors only.
bool Has_Control_Tag(const QString& text) { return text.toUpper().contains(QLatin1String("<CONTROL")); }

// A link in imported text must not start a program: only web and mail
// addresses are opened.
QString Openable_Url(const QString& anchor) {
  // The upper-case copy serves the comparison only. What is returned keeps its own case, since the
  // path of an address can depend on it.
  const QString upper = anchor.trimmed().toUpper();
  for (const char* scheme : {"HTTP://", "HTTPS://", "FTP://", "MAILTO:"})
    if (upper.startsWith(QLatin1String(scheme))) return anchor.trimmed();
  if (upper.startsWith(QLatin1String("WWW."))) return QStringLiteral("http://") + anchor.trimmed();
  // An empty result means "do not open": Follow_Anchor drops an anchor of any other scheme,
  // "file:" for instance, without an error.
  return {};
}

// The types that share the one line editor, FEditControl. COMBO is left out because it has a
// widget of its own, so callers test for it separately. The comparison is case-sensitive.
bool Is_Edit_Type(const QString& type) {
  return type == QLatin1String("EDIT") || type == QLatin1String("PASSWORD") || type == QLatin1String("MASK");
}

}  // namespace

// ---- settings

void TZadIrururOziz::SetURLUnderlineOnHover(bool Value) {
  if (FPaintLook.URLUnderlineOnHover == Value) return;
  FPaintLook.URLUnderlineOnHover = Value;
  RepaintAll();
}

// ---- the hit test

bool TZadIrururOziz::HtmlCellHit(int ACol, int ARow, const QPoint& Pos, THtmlDrawResult& Hit,
                                 const QString& ControlID) {
  // Cleared before the first early return, so a caller may read Hit after a false result:
  // Html_Hover takes MouseLink from it either way.
  Hit = THtmlDrawResult{};
  if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return false;
  // From here two column numbers are in use: ACol is the displayed column, for geometry and fixed
  // tests, and real is the column the cell's content and objects are kept under.
  const int real = RealColIndex(ACol);
  const QString text = GetFormattedCell(real, ARow);
  if (grid_text::CellTextKind(text, FEnableHTML) != 1) return false;

  // The rectangle the text layer draws in: the cell's content, the fixed
  // cells' line, editor buttons, XYOffset, a cell object beside the text,
  // the node indent, the sort glyph.
  TRect r = CellRect(ACol, ARow);
  const int inset = GridLineWidth();
  // Wider than IsFixed: a cell in the fixed columns or rows that IsFixed does not report still
  // gets the fixed cells' right and bottom edges, but not the left and top inset added below.
  const bool fixed_like = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
  if (fixed_like) {
    r.Right -= 1;
    r.Bottom -= 2;
  } else {
    r = TRect{r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
  }
  if (IsFixed(ACol, ARow)) {
    r.Left += inset;
    r.Top += inset;
  }
  if (!IsFixed(ACol, ARow) && ((FControlLook.DropDownAlwaysVisible() && DoHasComboBox(real, ARow)) ||
                               (FControlLook.SpinButtonsAlwaysVisible() && DoHasSpinEdit(real, ARow))))
    r.Right -= 16;
  // GetVisualProperties fills all of these, but only font and ha are read afterwards: the font
  // decides where lines break and anchors fall, the alignment on which side a cell object takes
  // room.
  TGridDrawState state = 0;
  TCanvas::Brush_State brush;
  TColor colour_to = clNone, mirror = clNone, mirror_to = clNone, font_colour = clNone;
  QFont font = this->font();
  TAlignment ha = taLeftJustify;
  TVAlignment va = vtaTop;
  bool ww = FWordWrapEx;
  TCellGradientDirection gd = GradientVertical;
  GetVisualProperties(ACol, ARow, state, false, false, true, brush, colour_to, mirror, mirror_to, font, font_colour, ha,
                      va, ww, gd);
  // pointSize() is -1 for a font sized in pixels, which is then left alone. The lower bound keeps
  // the size valid: 9 points with a zoom of -10 gives 1, not -1.
  if (FPaintLook.ZoomFactor != 0 && font.pointSize() > 0)
    font.setPointSize(std::max(1, font.pointSize() + FPaintLook.ZoomFactor));
  const QPoint xy = XYOffset();
  r.Left += xy.x();
  r.Top += xy.y();
  if (!FPaintLook.XYOffsetTopLeftOnly) r.Right -= xy.x();
  const Cell_Object_Layout obj = GetCellGraphicLayout(real, ARow);
  if (obj.Graphic) {
    // The object does not share the cell with text, so there is no anchor to hit.
    if (!obj.TextShares) return false;
    // This test and the one two lines down exclude each other by alignment, so an object before
    // the text moves the left edge by its width once, not twice.
    if (ha == taLeftJustify && obj.HAlign == haBeforeText) r.Left += obj.W;
    if (obj.HAlign == haAfterText) r.Right -= obj.W;
    if ((ha == taRightJustify || ha == taCenter) && obj.HAlign == haBeforeText) r.Left += obj.W;
    if (obj.VAlign == vaAboveText) r.Top += obj.H;
    if (obj.VAlign == vaUnderText) r.Bottom -= obj.H;
  }
  // Only real column 0 carries the node indent. When the cell's object is the node itself, the
  // indent is not added a second time.
  if (real == 0 && HasNodes() && !(obj.Graphic && obj.Graphic->CellType == ctNode)) r.Left += RowNodeIndent(ARow);
  r.Left -= 1;
  if (ShowsSortGlyph(ACol, ARow) && FixedRows() > 0 && (ACol >= FixedCols() || FSortSettings.FixedCols) &&
      (real == FSortSettings.Column || Sort_Index_Of(real) >= 0))
    r.Right -= 10;

  // Laid out on a device of the grid's resolution.
  QImage device(1, 1, QImage::Format_RGB32);
  // Qt wants dots per metre: 96 dpi gives 96 / 0.0254 = 3779.5, rounded to 3780. With another
  // resolution the same point size would measure differently and anchors would be found beside
  // where they are painted.
  device.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
  device.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
  QPainter painter(&device);
  TCanvas canvas(painter);
  canvas.Font = font;
  THtmlDrawParams params;
  params.Images = &FPaintLook.CellImageList;
  params.XPos = Pos.x();
  params.YPos = Pos.y();
  params.HitTestOnly = true;
  // With an ID given, the caller wants that control's rectangle and value rather than whatever
  // lies under Pos; FocusNextFormControl passes the point (-1, -1) for this.
  params.ControlID = ControlID;
  params.WordWrap = !FPaintLook.EnhTextSize;
  params.PictureCache = &FImageCache;
  params.Pictures = FPictureContainer;
  params.WindowHandle = this;
  params.BiDiMode = layoutDirection() == Qt::RightToLeft ? bdRightToLeft : bdLeftToRight;
  return DrawHtmlText(canvas, text, r, params, Hit);
}

// ---- hover

// The move itself: grid_mouse_move.cpp, which hovers the anchors last.

void TZadIrururOziz::leaveEvent(QEvent* event) {
  TBaseGrid::leaveEvent(event);
  Mouse_Leave_Move();
  Html_Hover_End();
}

// Cell holds the real column, or (-1, -1) for no cell, and is turned into a display column only
// for the repaint, so the hot link stays with its column if columns are rearranged.
void TZadIrururOziz::Set_Hover_Link(QPoint Cell, int Link) {
  if (Cell == FHoverCell && Link == FHoverlink) return;
  auto repaint = [this](QPoint c) {
    // The remembered cell may be older than the last change of the row count, so its row is
    // checked again before it is repainted.
    if (c.x() >= 0 && c.y() >= 0 && c.y() < RowCount()) RepaintCell(DisplColIndex(c.x()), c.y());
  };
  const QPoint old = FHoverCell;
  FHoverCell = Cell;
  FHoverlink = Link;
  repaint(old);
  // Moving between two links of one cell repaints it once; moving to another cell repaints both,
  // the old one to lose its underline.
  if (Cell != old) repaint(Cell);
}

// The mouse left the anchors: the link is no longer hot and the anchor
// that was entered is left.
void TZadIrururOziz::Html_Hover_End() {
  if (FPaintLook.URLUnderlineOnHover) Set_Hover_Link(QPoint(-1, -1), -1);
  if (!FAnchor.isEmpty()) {
    // The anchor is copied and cleared before the event fires, so a handler that leads back here
    // finds nothing to leave and the exit is reported once.
    const QString left = FAnchor;
    FAnchor.clear();
    if (OnAnchorExit) OnAnchorExit(this, FAnchorCell.y(), FAnchorCell.x(), left);
  }
}

void TZadIrururOziz::Html_Hover(const QPoint& Pos) {
  int ACol = -1, ARow = -1;
  MouseToCell(Pos.x(), Pos.y(), ACol, ARow);
  if (ACol < 0 || ARow < 0) {
    Html_Hover_End();
    return;
  }
  // The mouse may be over a cell whose text belongs to another one; from here on everything refers
  // to that base cell, and so do the row and column the events get.
  const QPoint base = BaseCell(RealColIndex(ACol), ARow);
  ACol = DisplColIndex(base.x());
  ARow = base.y();
  const QString text = GetFormattedCell(base.x(), ARow);
  const int kind = grid_text::CellTextKind(text, FEnableHTML);
  if (kind != 1) {
    // A plain cell has no single anchors: an address in it makes the whole cell show the hand, and
    // no enter or exit event is fired for it.
    Html_Hover_End();
    if (FPaintLook.URLShow && grid_text::IsUrlText(text)) viewport()->setCursor(Qt::PointingHandCursor);
    return;
  }
  THtmlDrawResult hit;
  const bool on_anchor = HtmlCellHit(ACol, ARow, Pos, hit) && !hit.AnchorValue.isEmpty();
  if (FPaintLook.URLUnderlineOnHover) Set_Hover_Link(base, hit.MouseLink);
  if (!on_anchor) {
    Html_Hover_End();
    return;
  }
  const QString anchor = hit.AnchorValue;
  QString title = hit.AnchorTitle;
  // The handler is asked only when the anchor brings no title. It starts from the anchor itself,
  // so a handler that changes nothing leaves that as the hint.
  if (title.isEmpty() && OnAnchorHint) {
    title = anchor;
    OnAnchorHint(this, ARow, ACol, title);
  }
  // Has to come before FAnchor takes the new anchor below; after that the last test could never be
  // true and the old hint would stay up.
  if (!FLastAnchorHint.isEmpty() && title != FLastAnchorHint && anchor != FAnchor) {
    // The hint shown belongs to the anchor left; the new one shows next.
    FLastAnchorHint = title;
    QToolTip::hideText();
    Hide_HTML_Hint();
  }
  viewport()->setCursor(Qt::PointingHandCursor);
  // Mouse moves within the same anchor end here, so enter fires once and not on every move.
  if (anchor != FAnchor) {
    // Moving straight from one anchor to the next leaves the first.
    if (!FAnchor.isEmpty() && OnAnchorExit) OnAnchorExit(this, FAnchorCell.y(), FAnchorCell.x(), FAnchor);
    FAnchor = anchor;
    FAnchorCell = QPoint(ACol, ARow);
    if (OnAnchorEnter) OnAnchorEnter(this, ARow, ACol, anchor);
  }
}

// ---- clicks

QString TZadIrururOziz::Stored_Cell_Text(int RCol, int ARow) {
  const QPoint base = BaseCell(RCol, ARow);
  return Store().Text(base.x(), base.y());
}

// Takes a real column, like Stored_Cell_Text, and goes to the same base cell, so a text read,
// changed and written back lands where it came from.
void TZadIrururOziz::Store_Cell_Text(int RCol, int ARow, const QString& Text) {
  const QPoint base = BaseCell(RCol, ARow);
  SetCellEx(base.x(), base.y(), Text);
  RepaintCell(DisplColIndex(base.x()), base.y());
}

bool TZadIrururOziz::Html_Control_Editable(int ACol, int ARow, const QString& CtrlID) {
  const int real = RealColIndex(ACol);
  bool editable = (Options() & goEditing) || FEditDisable;
  if (editable && HasCellProperties(real, ARow) && Store().Object(real, ARow)->ReadOnly()) editable = false;
  // Asked last, with the result so far, so the handler can refuse an editable cell as well as
  // allow a read-only one. Without a control ID there is nothing to ask about.
  if (!CtrlID.isEmpty() && OnCanEditCell) OnCanEditCell(this, ARow, ACol, editable);
  return editable;
}

// Returns true when the click was used up here and false when it is an ordinary click on the cell.
// Controls are reached through the anchor too: a hit with an empty AnchorValue counts as a press
// beside them.
bool TZadIrururOziz::Html_Cell_Click(int ACol, int ARow, const QPoint& Pos) {
  const int real = RealColIndex(ACol);
  const QString shown = GetFormattedCell(real, ARow);
  const bool html = grid_text::CellTextKind(shown, FEnableHTML) == 1;
  QString anchor;
  THtmlDrawResult hit;
  if (!html) {
    if (!FPaintLook.URLShow || !grid_text::IsUrlText(shown)) return false;
    // The whole text is the anchor. hit keeps its empty ControlID, so the control branch is passed
    // over and the address is followed.
    anchor = shown;
  } else if (HtmlCellHit(ACol, ARow, Pos, hit)) {
    anchor = hit.AnchorValue;
  }
  if (anchor.isEmpty()) {
    if (!html || !Has_Control_Tag(shown)) return false;
    // A press beside the controls of a form cell only selects it.
    if (OnClickCell) OnClickCell(this, ARow, ACol);
    HideInplaceEdit();
    FocusCell(ACol, ARow);
    return true;
  }
  const QString id = hit.ControlID;
  // A control that may not be edited falls through and is reported as an anchor click instead.
  if (!id.isEmpty() && Html_Control_Editable(ACol, ARow, id)) {
    // Must come before the cell's text is read: ending the open edit may write into this same
    // cell, and a text read earlier would put the old value back.
    if (FCtrlEditing) HtmlControlEditDone();
    // The change is made to the stored text, not to the formatted text the hit test saw, so that
    // formatting is not written into the cell.
    QString text = Stored_Cell_Text(real, ARow);
    const QString type = hit.ControlType;
    QString value = hit.ControlValue;
    if (type == QLatin1String("BUTTON")) {
      FCtrlXY = QPoint(real, ARow);
      FCtrlDown = true;
      FCtrlDownPos = Pos;
      RepaintCell(ACol, ARow);
    } else if (type == QLatin1String("CHECK")) {
      // Anything but TRUE, in whatever case, counts as unchecked: "true" becomes FALSE, an empty
      // value becomes TRUE.
      value = value.toUpper() == QLatin1String("TRUE") ? QStringLiteral("FALSE") : QStringLiteral("TRUE");
      SetHtmlControlValue(text, id, value);
      Store_Cell_Text(real, ARow, text);
    } else if (type == QLatin1String("RADIO")) {
      value = QStringLiteral("TRUE");
      // The reset comes first, then the clicked one is set; the other way round the reset would
      // clear it too. Clicking a radio that is already selected leaves it selected.
      text = ResetHtmlRadioControls(text);
      SetHtmlControlValue(text, id, value);
      Store_Cell_Text(real, ARow, text);
    }
    if (OnControlClick) OnControlClick(this, ARow, ACol, id, type, value);
    // Called for every type; it returns at once for BUTTON, CHECK and RADIO, which have no editor.
    ShowHtmlControlEditor(text, type, ARow, real, ACol, hit.ControlRect, value, id);
    return true;
  }
  bool auto_handle = true;
  if (OnAnchorClick) OnAnchorClick(this, ARow, ACol, anchor, auto_handle);
  if (auto_handle) Follow_Anchor(anchor);
  return true;
}

void TZadIrururOziz::Follow_Anchor(const QString& Anchor) {
  const qsizetype cell = Anchor.toUpper().indexOf(QLatin1String("CELL://"));
  if (cell < 0) {
    const QString url = Openable_Url(Anchor);
    if (url.isEmpty()) return;
    if (LinkOpener)
      LinkOpener(url);
    else
      QDesktopServices::openUrl(QUrl(url));
    return;
  }
  QPoint target;
  if (!grid_text::ParseCellReference(Anchor.mid(7), target)) return;
  // ScrollInView turns away only indexes past the end, so negative ones have to be stopped here.
  if (target.y() < 0 || target.y() >= RowCount() || target.x() < 0 || target.x() >= ColCount()) return;
  SetRow(target.y());
  SetCol(target.x());
  ScrollInView(target.x(), target.y());
}

// ---- the floating editors

void TZadIrururOziz::Watch_Form_Control(QWidget* Editor) {
  // Leaving the editor, wherever the focus goes (not into its own list or
  // edit part), ends the edit.
  QObject::disconnect(FFocusWatch);
  // Focus can still change while the grid is being destroyed. The weak pointer has expired by
  // then, and the handler returns before it touches a member.
  const std::weak_ptr<bool> alive = FAnchorsAlive;
  FFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this, Editor, alive](QWidget*, QWidget* now) {
    if (alive.expired() || !FCtrlEditing) return;
    for (QWidget* w = now; w; w = w->parentWidget())
      if (w == Editor) return;
    // The drop-down list need not be a child of the combo, so the parent walk above can miss it.
    // Without this test, opening the list would end the edit.
    if (now && FComboControl && Editor == FComboControl && FComboControl->Popup() &&
        (now == FComboControl->Popup() || FComboControl->Popup()->isAncestorOf(now)))
      return;
    HtmlControlEditDone();
  });
}

void TZadIrururOziz::ShowHtmlControlEditor(const QString& CellText, const QString& CtrlType, int ARow, int ACol,
                                           int DCol, const TRect& CtrlRect, const QString& CtrlValue,
                                           const QString& CtrlID) {
  const bool edit = Is_Edit_Type(CtrlType);
  if (!edit && CtrlType != QLatin1String("COMBO")) return;
  // Kept as the real column; HtmlControlEditDone and the events turn it back into a display column
  // when they need one.
  FCtrlXY = QPoint(ACol, ARow);
  FCtrlID = CtrlID;
  FLastCtrlID = CtrlID;
  FCtrlType = CtrlType;
  const int max_len = GetHtmlControlMaxLen(CellText, CtrlID);
  if (edit) {
    if (!FEditControl) {
      FEditControl = new TControlEdit(viewport());
      FEditControl->setFrame(false);
      // A password shows one '*' per character, as the cell paints it.
      FEditControl->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    }
    TControlEdit* e = FEditControl;
    e->setEchoMode(CtrlType == QLatin1String("PASSWORD") ? QLineEdit::Password : QLineEdit::Normal);
    const QLocale locale;
    // The box is reused for every edit control, so mask and length are set each time, also to
    // clear those of the control before. Both precede setText, as they limit the text the box
    // accepts.
    e->setInputMask(CtrlType == QLatin1String("MASK")
                        ? edit_mask::Input_Mask(GetHtmlControlProp(CellText, CtrlID), QLatin1Char(':'),
                                                locale.dateFormat(QLocale::ShortFormat).contains(u'.')
                                                    ? QLatin1Char('.')
                                                    : QLatin1Char('/'))
                        : QString());
    e->setMaxLength(max_len > 0 ? max_len : 32767);
    e->setText(CtrlValue);
    e->setGeometry(CtrlRect.Left + 1, CtrlRect.Top + 8, CtrlRect.Width() - 4, 14);
    // Read back from the box rather than taken from CtrlValue, since mask and length may have
    // changed it. With a length of 3, "ABCDE" opens as "ABC"; left untouched it equals the open
    // value, and the cell keeps "ABCDE".
    FCtrlOpenValue = e->text();
    FCtrlEditing = true;
    Editors_Listen();
    e->show();
    e->raise();
    e->setFocus(Qt::OtherFocusReason);
    Watch_Form_Control(e);
    return;
  }
  if (!FComboControl) {
    FComboControl = new TControlCombo(viewport());
    FComboControl->OnSelect = [this](QObject*) { HtmlComboSelect(FComboControl); };
  }
  TControlCombo* c = FComboControl;
  c->SetIsWinXP(true);
  c->SetFlat(false);
  c->setGeometry(CtrlRect.Left - 1, CtrlRect.Top + 4, CtrlRect.Width(), c->sizeHint().height());
  // Without a handler the list stays empty and the combo takes free text.
  QStringList values;
  bool can_edit = true;
  int drop_count = 8;
  if (OnControlComboList)
    OnControlComboList(this, ARow, DCol, CtrlID, CtrlType, CtrlValue, values, can_edit, drop_count);
  c->Items().Assign(values);
  // A pure list can show only its own entries: a value missing from it gives index -1, and the
  // text is not set as it is for the editable style.
  c->SetStyle(can_edit ? csDropDown : csDropDownList);
  c->SetItemIndex(c->Items().IndexOf(CtrlValue));
  if (can_edit) c->SetText(CtrlValue);
  c->SetDropDownCount(drop_count);
  if (c->EditPart()) c->EditPart()->setMaxLength(max_len > 0 ? max_len : 32767);
  FCtrlOpenValue = c->Text();
  FCtrlEditing = true;
  Editors_Listen();
  c->show();
  c->raise();
  c->setFocus(Qt::OtherFocusReason);
  Watch_Form_Control(c);
  c->SetDroppedDown(true);
}

void TZadIrururOziz::HtmlControlEditDone() {
  if (!FCtrlEditing) return;
  // Cleared before anything else, because hiding the editor below moves the focus and could lead
  // back here; the second call then returns at once.
  FCtrlEditing = false;
  QObject::disconnect(FFocusWatch);
  QString value;
  QWidget* editor = nullptr;
  if (Is_Edit_Type(FCtrlType) && FEditControl) {
    value = FEditControl->text();
    editor = FEditControl;
  } else if (FCtrlType == QLatin1String("COMBO") && FComboControl) {
    if (FComboControl->DroppedDown()) FComboControl->SetDroppedDown(false);
    value = FComboControl->Text();
    editor = FComboControl;
  }
  if (editor) {
    const int real = FCtrlXY.x(), row = FCtrlXY.y();
    // Left as it opened (or as the program last set its control), the box
    // writes nothing.
    if (value != FCtrlOpenValue && row >= 0 && row < RowCount() && real >= 0 && real < TotalColCount()) {
      QString text = Stored_Cell_Text(real, row);
      if (SetHtmlControlValue(text, FCtrlID, value)) Store_Cell_Text(real, row, text);
    }
    // Hiding the focused editor hands the focus on; the grid keeps it.
    const bool had_focus = editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget());
    editor->hide();
    if (had_focus) setFocus(Qt::OtherFocusReason);
    // Fires whether or not the value changed, and also when it could not be stored.
    if (OnControlEditDone) OnControlEditDone(this, row, DisplColIndex(real), FCtrlID, FCtrlType, value);
  }
  FCtrlType.clear();
}

// Example: the box opened with "A" and the program sets "B". A box still showing "A" changes to
// "B"; one where the user typed "AX" keeps it and, compared with "B" on leaving, is written. If
// the control is no longer found, nothing changes.
void TZadIrururOziz::Form_Control_Follows() {
  QString now;
  if (!GetHtmlControlValue(Stored_Cell_Text(FCtrlXY.x(), FCtrlXY.y()), FCtrlID, now) || now == FCtrlOpenValue) return;
  // The program set the control under the box: an untouched box shows the
  // new value; either way it is the value the box is left against.
  if (Is_Edit_Type(FCtrlType) && FEditControl) {
    if (FEditControl->text() == FCtrlOpenValue) FEditControl->setText(now);
  } else if (FComboControl && FComboControl->Text() == FCtrlOpenValue) {
    FComboControl->SetItemIndex(FComboControl->Items().IndexOf(now));
    if (FComboControl->Style() == csDropDown) FComboControl->SetText(now);
  }
  FCtrlOpenValue = now;
}

void TZadIrururOziz::HtmlComboSelect(TControlCombo* Combo) {
  if (!Combo || !OnControlComboSelect) return;
  const int index = Combo->ItemIndex();
  // An index of -1 means typed text that is no list entry, so the text is taken from the box.
  const QString value = index >= 0 ? Combo->Items().Strings(index) : Combo->Text();
  OnControlComboSelect(this, FCtrlXY.y(), DisplColIndex(FCtrlXY.x()), index, FCtrlID, value);
}

// Opens the editor of the control after ID, or of the first one when ID is empty. It does not ask
// whether editing is allowed: Html_Control_Key does so beforehand.
void TZadIrururOziz::FocusNextFormControl(int ACol, int ARow, const QString& ID) {
  if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return;
  const int real = RealColIndex(ACol);
  const QString text = GetFormattedCell(real, ARow);
  const QString next = NextHtmlEditControlID(text, ID);
  THtmlDrawResult hit;
  // When no control is left, or its place cannot be found, the focus returns to the grid.
  if (next.isEmpty() || !HtmlCellHit(ACol, ARow, QPoint(-1, -1), hit, next) || hit.ControlID != next) {
    setFocus(Qt::OtherFocusReason);
    return;
  }
  ShowHtmlControlEditor(Stored_Cell_Text(real, ARow), hit.ControlType, ARow, real, ACol, hit.ControlRect,
                        hit.ControlValue, next);
}

void TZadIrururOziz::FocusNextFormControl() {
  if (FCtrlXY.x() < 0 || FCtrlXY.y() < 0) return;
  FocusNextFormControl(DisplColIndex(FCtrlXY.x()), FCtrlXY.y(), FLastCtrlID);
}

// ---- keys

bool TZadIrururOziz::Html_Control_Key(QKeyEvent* event) {
  if (!FEnableHTML || Col() < 0 || Row() < 0) return false;
  const int key = event->key();
  const bool enter_f2 = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2;
  const QString text = event->text();
  // A character from the space upwards without Ctrl counts as typed; Tab and Escape, whose text is
  // a control character, do not.
  const bool typed = !text.isEmpty() && text[0] >= u' ' && !(event->modifiers() & Qt::ControlModifier);
  if (!enter_f2 && !typed) return false;
  const QPoint base = BaseCell(RealCol(), Row());
  const QString shown = GetFormattedCell(base.x(), base.y());
  if (grid_text::CellTextKind(shown, FEnableHTML) != 1 || !Has_Control_Tag(shown)) return false;
  if (enter_f2) {
    const int col = DisplColIndex(base.x());
    RememberOldCell(col, base.y());
    // Permission is asked for the first edit control, the one that would open. If the form has
    // none, the ID is empty and OnCanEditCell is not called.
    if (Html_Control_Editable(col, base.y(), NextHtmlEditControlID(shown, QString())))
      FocusNextFormControl(col, base.y(), QString());
  }
  // Typed characters, and Enter or F2 where editing is refused, are also reported as used, though
  // nothing opens for them.
  return true;
}
