/*
 * Exercises the small lists and option objects of a grid: sort columns, integers, controls, text
 * lines, bands, mouse, navigation, search footer and the link to another grid. Each case builds
 * its own objects on the stack, so no state passes from one case to the next. The cases with
 * handlers count the calls in local counters that run on through the case, so adding or moving a
 * setter changes the totals expected after it. Assign is checked both for what it copies and for
 * what it leaves as it was in the target.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <stdexcept>

#include "grid/store/control_list.h"
#include "grid/store/file_string_list.h"
#include "grid/store/grid_options.h"
#include "grid/store/int_list.h"

namespace {

TEST(SortIndexList, TextFormSkipsBadPartsAndKeepsLow16Bits) {
  TSortIndexList list;
  // Semicolons part the entries. The x, the empty part and the bare u give no column and are
  // skipped without an error, which leaves two entries.
  list.LoadFromString("u3;d1;x;;u");
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetSortColumns(0), 3);
  EXPECT_TRUE(list.GetSortDirections(0));
  EXPECT_EQ(list.GetSortColumns(1), 1);
  EXPECT_FALSE(list.GetSortDirections(1));
  EXPECT_EQ(list.SaveToString(), "u3;d1");
  // The direction letter is case-sensitive: U2 loads as column 2 with direction false and is
  // written back as d2.
  list.LoadFromString("U2");
  EXPECT_EQ(list.SaveToString(), "d2");
  list.Clear();
  EXPECT_EQ(list.SaveToString(), "");
  // The text keeps the low 16 bits of the column: 70000 - 65536 = 4464.
  list.AddIndex(70000, true);
  EXPECT_EQ(list.SaveToString(), "u4464");
}

TEST(SortIndexList, TextFormReadsTheWholeNumberAndRefusesNoColumn) {
  TSortIndexList list;
  // A plus sign is read as part of the number, and reading stops at the first character after the
  // digits, here the x. 2147483647 is the largest column taken; one more throws below.
  list.LoadFromString("u+4;d2147483647;u123456789x");
  EXPECT_EQ(list.GetSortColumns(0), 4);
  EXPECT_EQ(list.GetSortColumns(1), 2147483647);
  EXPECT_FALSE(list.GetSortDirections(1));
  EXPECT_EQ(list.GetSortColumns(2), 123456789);
  // A negative column or one past an entry's bits is named, the list kept.
  for (const char* text : {"u1;u-3", "d2147483648", "u1234567890123"}) {
    // In the first text u1 is good and comes before the bad part, yet the three old entries stay.
    // A load that replaced the list while still reading would leave one entry here.
    EXPECT_THROW(list.LoadFromString(text), std::invalid_argument) << text;
    EXPECT_EQ(list.Count(), 3) << text;
  }
}

TEST(SortIndexList, ToggleFindAndWriteParts) {
  TSortIndexList list;
  list.AddIndex(2, true);
  list.AddIndex(5, false);
  EXPECT_EQ(list.FindIndex(5), 1);
  EXPECT_EQ(list.FindIndex(9), -1);
  // ToggleIndex takes a column, as FindIndex does, while the getters and setters take a position:
  // column 5 stands at position 1.
  list.ToggleIndex(5);
  EXPECT_TRUE(list.GetSortDirections(1));
  list.ToggleIndex(5);
  EXPECT_FALSE(list.GetSortDirections(1));
  // Each half of an entry is written alone: the new column keeps direction false, and the new
  // direction then keeps column 7.
  list.SetSortColumns(1, 7);
  EXPECT_EQ(list.SaveToString(), "u2;d7");
  list.SetSortDirections(1, true);
  EXPECT_EQ(list.SaveToString(), "u2;u7");
}

TEST(IntList, ChangeEventsCarryTheCell) {
  TIntList list(3, 4);
  int events = 0;
  list.OnChange = [&](TIntList* sender, int col, int row) {
    EXPECT_EQ(sender, &list);
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 4);
    ++events;
  };
  // One event for each item added, so three here.
  list.SetStrValue("4,5,6");
  EXPECT_EQ(events, 3);
  // Insert puts the value in without an event, unlike the adding above.
  list.Insert(0, 1);
  EXPECT_EQ(events, 3);
  EXPECT_EQ(list.StrValue(), "1,4,5,6");
  // Deleting 5 raises one event; 42 is not in the list and raises none, so 3 becomes 4.
  list.DeleteValue(5);
  list.DeleteValue(42);
  EXPECT_EQ(events, 4);
  EXPECT_TRUE(list.HasValue(6));
  EXPECT_FALSE(list.HasValue(5));
  // Nothing is rolled back: the old 1,4,6 is gone and the 1 read before the bad x stays.
  EXPECT_THROW(list.SetStrValue("1,x"), std::invalid_argument);
  EXPECT_EQ(list.StrValue(), "1");
}

// StrValue reads comma text: blanks part items too, quotes are taken off (and may
// hold blanks and commas), blanks around items go; a bad item throws with the items
// before it added.
TEST(IntList, StrValueReadsCommaText) {
  // A trailing comma opens one more, empty item, so "1,2," throws after adding 1 and 2. Text of
  // blanks alone has no items and does not throw.
  const struct {
    const char* text;
    const char* value;  // nullptr: the text throws
    const char* after;  // what the list holds then
  } rows[] = {
      {"4 5", "4,5", nullptr},  {"\"7\",8", "7,8", nullptr}, {" 9 ", "9", nullptr}, {"1 , 2,\t3", "1,2,3", nullptr},
      {"\" 6\"", "6", nullptr}, {"", "", nullptr},           {"   ", "", nullptr},  {"1,x", nullptr, "1"},
      {"1,2,", nullptr, "1,2"}, {"\"1,2\"", nullptr, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    TIntList list(0, 0);
    // The 99 must be gone in every row, also where the text throws. The quoted "1,2" is a single
    // item and not a number, so that row ends with an empty list.
    list.Add(99);
    if (row.value) {
      list.SetStrValue(QString::fromUtf8(row.text));
      EXPECT_EQ(list.StrValue(), row.value);
    } else {
      EXPECT_THROW(list.SetStrValue(QString::fromUtf8(row.text)), std::invalid_argument);
      EXPECT_EQ(list.StrValue(), row.after);
    }
  }
}

TEST(ControlList, FindsAndRemovesItemsNotControls) {
  // The controls are locals declared before the list: they outlive it, and the list must not
  // delete them.
  QObject a, b;
  TControlList list;
  list.AddControl(1, 2, &a);
  list.AddControl(3, 4, &b);
  EXPECT_EQ(list.ControlIndex(3, 4), 1);
  EXPECT_EQ(list.ControlIndex(9, 9), -1);
  EXPECT_TRUE(list.HasHandle(&b));
  // RemoveControl takes a position in the list, not a cell; position 1 is the entry for b.
  list.RemoveControl(1);
  EXPECT_FALSE(list.HasHandle(&b));
  EXPECT_EQ(list.Count(), 1);
}

TEST(FileStringList, WritesPiecewiseAndReadsLineByLine) {
  TFileStringList list;
  // Write extends the line still open and WriteLn ends it, so a, b and c become one entry.
  list.Write("a");
  list.Write("b");
  list.WriteLn("c");
  list.WriteLn("d");
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0], "abc");
  list.Reset();
  QString line;
  list.ReadLn(line);
  EXPECT_EQ(line, "abc");
  // Eof is true as soon as the last line has been read, without a further read that fails.
  list.ReadLn(line);
  EXPECT_TRUE(list.Eof());
}

TEST(Bands, LengthsAndNotifications) {
  TBands bands;
  int events = 0;
  bands.OnChange = [&] { ++events; };
  bands.SetPrimaryLength(3);
  // The secondary length starts at 1, so the total is 3 + 1.
  EXPECT_EQ(bands.TotalLength(), 4);
  // While the bands are inactive a colour is stored without an event; once they are active, a
  // colour change notifies.
  bands.SetPrimaryColor(clRed);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(bands.PrimaryColor(), clRed);
  bands.SetActive(true);
  EXPECT_EQ(events, 1);
  bands.SetSecondaryColor(clBlue);
  EXPECT_EQ(events, 2);
  TBands other;
  other.SetPrimaryLength(2);
  other.SetSecondaryLength(5);
  // Both lengths are replaced, 2 + 5 = 7, and the handler is not called.
  bands.Assign(other);
  EXPECT_EQ(bands.TotalLength(), 7);
  EXPECT_EQ(events, 2);
}

TEST(MouseActions, DisjunctFlagsAndSideEffects) {
  TMouseActions actions;
  int invalidates = 0, disables = 0, changes = 0;
  actions.OnInvalidate = [&] { ++invalidates; };
  actions.OnDisableEdit = [&] { ++disables; };
  actions.OnChange = [&] { ++changes; };
  // With no OnIsDesigning handler set, the second disjunct mode leaves the first one on.
  actions.SetDisjunctRowSelect(true);
  actions.SetDisjunctColSelect(true);
  EXPECT_TRUE(actions.DisjunctRowSelect());
  actions.SetHotmailRowSelect(false);
  EXPECT_EQ(invalidates, 1);
  EXPECT_FALSE(actions.CheckAllCheck());
  actions.SetHotmailRowSelect(true);
  EXPECT_TRUE(actions.CheckAllCheck());
  actions.SetEditOnDblClickOnly(true);
  EXPECT_EQ(disables, 1);
  actions.SetWheelAction(waScroll);
  actions.SetWheelAction(waScroll);
  EXPECT_EQ(changes, 1);
  // At design time one disjunct mode excludes the others.
  actions.OnIsDesigning = [](bool& designing) { designing = true; };
  actions.SetDisjunctCellSelect(true);
  EXPECT_FALSE(actions.DisjunctRowSelect());
  EXPECT_FALSE(actions.DisjunctColSelect());
  TMouseActions copy;
  actions.SetSizeFixedRow(true);
  // The mode is copied, but the other three flags are on in the source and stay off in the copy.
  copy.Assign(actions);
  EXPECT_TRUE(copy.DisjunctCellSelect());
  EXPECT_FALSE(copy.SizeFixedRow());
  EXPECT_FALSE(copy.HotmailRowSelect());
  EXPECT_FALSE(copy.EditOnDblClickOnly());
}

TEST(Navigation, AdvanceAutoTurnsAdvanceOnEnterOn) {
  TNavigation nav;
  int changes = 0;
  nav.OnChange = [&] { ++changes; };
  nav.SetAdvanceAuto(true);
  EXPECT_TRUE(nav.AdvanceOnEnter());
  // Turning AdvanceAuto off does not take back the AdvanceOnEnter it turned on, and neither write
  // notifies.
  nav.SetAdvanceAuto(false);
  EXPECT_TRUE(nav.AdvanceOnEnter());
  EXPECT_EQ(changes, 0);
  nav.SetAdvanceDirection(adTopBottom);
  nav.SetAdvanceDirection(adTopBottom);
  EXPECT_EQ(changes, 1);
  TNavigation source;
  source.SetKeepScrollOnSort(true);
  source.SetAllowInsertRow(true);
  // The direction returns to the source's adLeftRight, KeepScrollOnSort is left out, and the
  // target's handler survives.
  nav.Assign(source);
  EXPECT_TRUE(nav.AllowInsertRow());
  EXPECT_FALSE(nav.KeepScrollOnSort());
  EXPECT_EQ(nav.AdvanceDirection(), adLeftRight);
  EXPECT_TRUE(nav.OnChange != nullptr);
}

TEST(SearchFooter, DefaultsDependOnInitDesign) {
  TSearchFooter with(nullptr, true), without(nullptr, false);
  EXPECT_EQ(with.FindNextCaption(), "Find &next");
  EXPECT_EQ(with.HintHighlight(), "Highlight occurrences");
  EXPECT_TRUE(without.FindNextCaption().isEmpty());
  EXPECT_EQ(with.SearchColumn(), -1);
  EXPECT_EQ(with.ColorTo(), clBtnFace);
  int changes = 0;
  without.OnChange = [&] { ++changes; };
  without.SetVisible(false);
  without.SetColor(clRed);
  EXPECT_EQ(changes, 1);
  with.SetAutoSearch(false);
  with.SetLastSearch("x");
  // The captions are copied, while AutoSearch and LastSearch stay the target's own.
  without.Assign(with);
  EXPECT_EQ(without.FindNextCaption(), "Find &next");
  EXPECT_TRUE(without.AutoSearch());
  EXPECT_TRUE(without.LastSearch().isEmpty());
}

TEST(SyncGrid, RefusesItsOwner) {
  QObject owner, other;
  TSyncGrid sync(&owner);
  sync.SetGrid(&owner);
  EXPECT_EQ(sync.Grid(), nullptr);
  sync.SetGrid(&other);
  EXPECT_EQ(sync.Grid(), &other);
  // A refused owner is ignored without an error and does not clear the link already set.
  sync.SetGrid(&owner);
  EXPECT_EQ(sync.Grid(), &other);
}

}  // namespace
