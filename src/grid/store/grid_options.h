/*
 * Declares the setting groups with two kinds of property. Those made by GRID_STORED read and write
 * a field and do nothing else; those declared by hand have their field further down, and their
 * setters may raise an event or adjust other settings. An event is empty until someone assigns it,
 * and the groups work without one. TNotifyEvent carries no argument, so a handler has to read the
 * group to learn what changed. Copy a group that has events with Assign: plain assignment would
 * also copy the callbacks and tie the target to the source's grid.
 */
#pragma once
// The grouped settings of the string grid. Each group holds plain values;
// some setters notify the owning grid through an event the grid assigns.
// Assign copies from another group of the same class by storing the values
// directly (no setter side effects, no notifications).
#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "controls/tcolor.h"

class QObject;

using TNotifyEvent = std::function<void()>;

// A setting that is only stored: Name() reads it, SetName() writes it.
#define GRID_STORED(Type, Name, Default)          \
 public:                                          \
  Type Name() const { return F##Name; }           \
  void Set##Name(Type Value) { F##Name = Value; } \
                                                  \
 private:                                         \
  Type F##Name = Default;

enum TSearchDirection { sdTopBottom, sdLeftRight };

// The owner passed to the constructor is not kept: OnChange is the footer's only way back to its
// grid.
class TSearchFooter {
 public:
  // Captions and hints get their English defaults only with InitDesign.
  TSearchFooter(QObject* AOwner, bool InitDesign);
  void Assign(const TSearchFooter& Source);

  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool AutoThemeAdapt() const { return FAutoThemeAdapt; }
  void SetAutoThemeAdapt(bool Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TColor ColorTo() const { return FColorTo; }
  void SetColorTo(TColor Value);
  // Refers to the field itself and so shows later changes; copy the font to keep a state.
  const QFont& Font() const { return FFont; }
  void SetFont(const QFont& Value);
  QString FindNextCaption() const { return FFindNextCaption; }
  void SetFindNextCaption(const QString& Value);
  QString FindPrevCaption() const { return FFindPrevCaption; }
  void SetFindPrevCaption(const QString& Value);
  QString MatchCaseCaption() const { return FMatchCaseCaption; }
  void SetMatchCaseCaption(const QString& Value);
  QString HighLightCaption() const { return FHighLightCaption; }
  void SetHighLightCaption(const QString& Value);
  QString HintClose() const { return FHintClose; }
  void SetHintClose(const QString& Value);
  QString HintFindNext() const { return FHintFindNext; }
  void SetHintFindNext(const QString& Value);
  QString HintFindPrev() const { return FHintFindPrev; }
  void SetHintFindPrev(const QString& Value);
  QString HintHighlight() const { return FHintHighlight; }
  void SetHintHighlight(const QString& Value);
  bool ShowClose() const { return FShowClose; }
  void SetShowClose(bool Value);
  bool ShowFindNext() const { return FShowFindNext; }
  void SetShowFindNext(bool Value);
  bool ShowFindPrev() const { return FShowFindPrev; }
  void SetShowFindPrev(bool Value);
  bool ShowMatchCase() const { return FShowMatchCase; }
  void SetShowMatchCase(bool Value);
  bool ShowHighLight() const { return FShowHighLight; }
  void SetShowHighLight(bool Value);

  // GRID_STORED ends in a private section, which is why public: is written again before OnChange.
  GRID_STORED(bool, AutoSearch, true)
  GRID_STORED(bool, AlwaysHighLight, false)
  GRID_STORED(bool, SearchActiveColumnOnly, false)
  GRID_STORED(bool, SearchMatchStart, false)
  GRID_STORED(bool, SearchFixedCells, false)
  GRID_STORED(bool, SearchHiddenRows, false)
  GRID_STORED(int, SearchColumn, -1)
  GRID_STORED(TSearchDirection, SearchDirection, sdTopBottom)
  GRID_STORED(QString, LastSearch, QString())

 public:
  // Raised by the setters declared by hand, after the value is stored. Some of them raise it for
  // an equal value too, so a handler that calls SetColor, for instance, would call itself without
  // end.
  TNotifyEvent OnChange;

 private:
  // Tests for an empty function first, since calling one throws std::bad_function_call.
  void Notify();
  bool FVisible = false;
  bool FAutoThemeAdapt = false;
  TColor FColor = 0xFFFFFF;
  TColor FColorTo = clBtnFace;
  QFont FFont;
  // Empty after construction without InitDesign, until a setter or Assign fills them.
  QString FFindNextCaption, FFindPrevCaption, FMatchCaseCaption, FHighLightCaption;
  QString FHintClose, FHintFindNext, FHintFindPrev, FHintHighlight;
  bool FShowClose = true;
  bool FShowFindNext = true;
  bool FShowFindPrev = true;
  bool FShowMatchCase = true;
  bool FShowHighLight = true;
};

enum TAdvanceDirection { adLeftRight, adTopBottom, adLeftRightInRow, adTopBottomInCol };
enum TInsertPosition { pInsertBefore, pInsertAfter };
enum THomeEndAction { heFirstLastColumn, heFirstLastRow, heFirstLastCell };
enum TClipboardPasteAction { paReplace, paInsert };
enum TCursorAdvance { caDefault, caSnake, caLoop };

// Only AdvanceDirection and AdvanceInsert raise OnChange here. AdvanceAuto acts on AdvanceOnEnter
// instead, and the remaining settings are just stored.
class TNavigation {
 public:
  void Assign(const TNavigation& Source);

  TAdvanceDirection AdvanceDirection() const { return FAdvanceDirection; }
  void SetAdvanceDirection(TAdvanceDirection Value);
  bool AdvanceInsert() const { return FAdvanceInsert; }
  void SetAdvanceInsert(bool Value);
  bool AdvanceAuto() const { return FAdvanceAuto; }
  // Switching it on also switches AdvanceOnEnter on.
  void SetAdvanceAuto(bool Value);

  // AdvanceOnEnter, among these, has a second writer in SetAdvanceAuto. The link runs one way:
  // switching AdvanceOnEnter off leaves AdvanceAuto on.
  GRID_STORED(bool, AutoGotoWhenSorted, false)
  GRID_STORED(TAdvanceDirection, TabAdvanceDirection, adLeftRight)
  GRID_STORED(TInsertPosition, InsertPosition, pInsertBefore)
  GRID_STORED(THomeEndAction, HomeEndKey, heFirstLastColumn)
  GRID_STORED(TClipboardPasteAction, ClipboardPasteAction, paReplace)
  GRID_STORED(TCursorAdvance, CursorAdvance, caDefault)
  GRID_STORED(bool, CopyHTMLTagsToClipboard, true)
  GRID_STORED(bool, AllowClipboardRowGrow, true)
  GRID_STORED(bool, AllowClipboardColGrow, true)
  GRID_STORED(bool, EditSelectAll, true)
  GRID_STORED(bool, SkipFixedCells, true)
  GRID_STORED(bool, AllowCtrlEnter, true)
  GRID_STORED(bool, CursorWalkAlwaysEdit, true)
  GRID_STORED(bool, AdvanceAutoEdit, true)
  GRID_STORED(bool, LeftRightRowSelect, true)
  GRID_STORED(bool, ComboGetUpDown, true)
  GRID_STORED(bool, SkipDisabledRows, true)
  GRID_STORED(bool, AdvanceOnEnterLoop, true)
  GRID_STORED(bool, AdvanceSkipReadOnlyCells, true)
  GRID_STORED(bool, AllowInsertRow, false)
  GRID_STORED(bool, AllowDeleteRow, false)
  GRID_STORED(bool, AlwaysEdit, false)
  GRID_STORED(bool, AdvanceOnEnter, false)
  GRID_STORED(bool, AutoGotoIncremental, false)
  GRID_STORED(bool, AutoComboDropSize, false)
  GRID_STORED(bool, AllowClipboardShortCuts, false)
  GRID_STORED(bool, AllowSmartClipboard, false)
  GRID_STORED(bool, AllowRTFClipboard, false)
  GRID_STORED(bool, AllowFmtClipboard, false)
  GRID_STORED(bool, AllowClipboardAlways, false)
  GRID_STORED(bool, AppendOnArrowDown, false)
  GRID_STORED(bool, CursorWalkEditor, false)
  GRID_STORED(bool, CursorMoveRows, false)
  GRID_STORED(bool, MoveRowOnSort, false)
  GRID_STORED(bool, KeepScrollOnSort, false)
  GRID_STORED(bool, MoveScrollOnly, false)
  GRID_STORED(bool, ImproveMaskSel, false)
  GRID_STORED(bool, KeepHorizScroll, false)
  GRID_STORED(bool, LineFeedOnEnter, false)
  GRID_STORED(bool, TabToNextAtEnd, false)

 public:
  TNotifyEvent OnChange;

 private:
  void Notify();
  TAdvanceDirection FAdvanceDirection = adLeftRight;
  bool FAdvanceInsert = false;
  // Starts off like FAdvanceOnEnter, so the two agree before any setter runs.
  bool FAdvanceAuto = false;
};

enum TGridFixedCellEditor { fceEdit, fceComboEdit, fceComboList };
enum TGridFixedCellEdit { fceNone, fceDblClick, fceLeftClick, fceRightClick };
enum TWheelAction { waMoveSelection, waScroll };
using TIsDesigningEvent = std::function<void(bool& IsDesigning)>;

// Some of these settings act on each other, so the order of setter calls matters: while designing,
// the last Disjunct flag switched on through its own setter clears the other two, and
// HotmailRowSelect switches on DisjunctRowSelect and CheckAllCheck.
class TMouseActions {
 public:
  // The owner is ignored; the four callbacks below stand in for it.
  explicit TMouseActions(QObject* AOwner = nullptr) { (void)AOwner; }
  // The target keeps its EditOnDblClickOnly, FixedComboValues, HotmailRowSelect and SizeFixedRow,
  // besides its callbacks.
  void Assign(const TMouseActions& Source);

  const QStringList& FixedComboValues() const { return FFixedComboValues; }
  void SetFixedComboValues(const QStringList& Value) { FFixedComboValues = Value; }
  bool DisjunctRowSelect() const { return FDisjunctRowSelect; }
  void SetDisjunctRowSelect(bool Value);
  bool DisjunctColSelect() const { return FDisjunctColSelect; }
  void SetDisjunctColSelect(bool Value);
  bool DisjunctCellSelect() const { return FDisjunctCellSelect; }
  void SetDisjunctCellSelect(bool Value);
  bool DisjunctRowSelectDirect() const { return FDisjunctRowSelect; }
  // Writes the same field as SetDisjunctRowSelect but does not ask OnIsDesigning, so the column
  // and cell flags are left alone.
  void SetDisjunctRowSelectDirect(bool Value) { FDisjunctRowSelect = Value; }
  bool HotmailRowSelect() const { return FHotmailRowSelect; }
  void SetHotmailRowSelect(bool Value);
  bool EditOnDblClickOnly() const { return FEditOnDblClickOnly; }
  void SetEditOnDblClickOnly(bool Value);
  TWheelAction WheelAction() const { return FWheelAction; }
  void SetWheelAction(TWheelAction Value);

  // CheckAllCheck, among these, is also written by SetHotmailRowSelect(true).
  GRID_STORED(bool, AutoSizeColOnDblClick, true)
  GRID_STORED(bool, PreciseNodeClick, true)
  GRID_STORED(TGridFixedCellEditor, FixedColsEditor, fceEdit)
  GRID_STORED(TGridFixedCellEditor, FixedRowsEditor, fceEdit)
  GRID_STORED(TGridFixedCellEdit, FixedColsEdit, fceNone)
  GRID_STORED(TGridFixedCellEdit, FixedRowsEdit, fceNone)
  GRID_STORED(int, WheelIncrement, 0)
  GRID_STORED(bool, AllColumnSize, false)
  GRID_STORED(bool, AllRowSize, false)
  GRID_STORED(bool, AllSelect, false)
  GRID_STORED(bool, CaretPositioning, false)
  GRID_STORED(bool, CheckAllCheck, false)
  GRID_STORED(bool, ColSelect, false)
  GRID_STORED(bool, DirectComboClose, false)
  GRID_STORED(bool, DirectComboDrop, false)
  GRID_STORED(bool, DirectDateClose, false)
  GRID_STORED(bool, DirectDateDrop, false)
  GRID_STORED(bool, DirectEdit, false)
  GRID_STORED(bool, DisjunctRowSelectNoCtrl, false)
  GRID_STORED(bool, MoveRowOnNodeClick, false)
  GRID_STORED(bool, NoAutoRangeScroll, false)
  GRID_STORED(bool, NodeAllExpandContract, false)
  GRID_STORED(bool, NoScrollOnPartialRow, false)
  GRID_STORED(bool, PreciseCheckBoxCheck, false)
  GRID_STORED(bool, RangeSelectAndEdit, false)
  GRID_STORED(bool, RowSelect, false)
  GRID_STORED(bool, RowSelectPersistent, false)
  GRID_STORED(bool, SelectOnRightClick, false)
  GRID_STORED(bool, SizeFixedCol, false)
  GRID_STORED(bool, SizeFixedRow, false)

 public:
  // Raised by SetWheelAction alone, and only when the value differs.
  TNotifyEvent OnChange;
  // Raised by every call of SetHotmailRowSelect, with or without a change.
  TNotifyEvent OnInvalidate;
  // Raised whenever EditOnDblClickOnly is set to true, even if it was true already; setting false
  // raises nothing.
  TNotifyEvent OnDisableEdit;
  // The handler answers by writing to its argument, which starts as false: with no handler, or one
  // that leaves it alone, the group counts as not designing.
  TIsDesigningEvent OnIsDesigning;

 private:
  bool Designing() const;
  QStringList FFixedComboValues;
  bool FDisjunctRowSelect = false;
  bool FDisjunctColSelect = false;
  bool FDisjunctCellSelect = false;
  bool FHotmailRowSelect = false;
  bool FEditOnDblClickOnly = false;
  TWheelAction FWheelAction = waMoveSelection;
};

// Another grid kept in step with the owner (scrolling, selection, moves).
class TSyncGrid {
 public:
  explicit TSyncGrid(QObject* AOwner) : FOwner(AOwner) {}
  // Use this rather than plain assignment, which would copy FOwner as well and make SetGrid refuse
  // the wrong grid.
  void Assign(const TSyncGrid& Source);
  // Null when no grid was set or the one set has been deleted, so test the result at each use.
  QObject* Grid() const { return FGrid; }
  // The owning grid itself is refused.
  void SetGrid(QObject* Value);

  GRID_STORED(bool, ScrollVertical, false)
  GRID_STORED(bool, ScrollHorizontal, false)
  GRID_STORED(bool, SelectionColumn, false)
  GRID_STORED(bool, SelectionRow, false)
  GRID_STORED(bool, MoveColumn, false)
  GRID_STORED(bool, MoveRow, false)

 private:
  // Only compared with the grid offered to SetGrid, never dereferenced.
  QObject* FOwner;
  // The other grid is not owned and may go first: the reference clears
  // itself then.
  QPointer<QObject> FGrid;
};

// Alternating row bands: PrimaryLength rows in PrimaryColor, then
// SecondaryLength rows in SecondaryColor.
class TBands {
 public:
  void Assign(const TBands& Source);
  bool Active() const { return FActive; }
  void SetActive(bool Value);
  TColor PrimaryColor() const { return FPrimaryColor; }
  void SetPrimaryColor(TColor Value);
  TColor SecondaryColor() const { return FSecondaryColor; }
  void SetSecondaryColor(TColor Value);
  int PrimaryLength() const { return FPrimaryLength; }
  void SetPrimaryLength(int Value);
  int SecondaryLength() const { return FSecondaryLength; }
  void SetSecondaryLength(int Value);
  // The rows in one full cycle: with lengths 2 and 3 it is 5, so rows 0 and 1 are primary, 2 to 4
  // secondary, and row 5 primary again.
  int TotalLength() const { return FTotalLength; }
  // A change raises no OnChange, even while the bands are active.
  GRID_STORED(bool, Print, false)

 public:
  TNotifyEvent OnChange;

 private:
  void Notify_If_Active();
  bool FActive = false;
  TColor FPrimaryColor = clInfoBk;
  TColor FSecondaryColor = clWindow;
  int FPrimaryLength = 1;
  int FSecondaryLength = 1;
  // Must equal the sum of the two lengths, here 1 + 1. The length setters and Assign recompute it,
  // but a changed default above has to be followed here by hand.
  int FTotalLength = 2;
};

// A single flag without an event: switching it tells nobody, so code that depends on it has to
// read Enabled when needed. The owner argument is ignored.
class TFocusHelper {
 public:
  explicit TFocusHelper(QObject* AOwner = nullptr) { (void)AOwner; }
  void Assign(const TFocusHelper& Source) { SetEnabled(Source.Enabled()); }
  GRID_STORED(bool, Enabled, false)
};

#undef GRID_STORED
