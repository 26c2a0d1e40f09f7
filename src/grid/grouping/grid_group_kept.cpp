// What the grouping of TZadIrururOziz keeps of a row that leaves its groups
// or comes into the grid outside them, by the row's identity: the group
// column's text (the column is out of the grid while grouped), the texts a
// sub-group emptied, whether the row is a caption, and the looks of the
// group column's cells. The records move with their rows through every row
// operation, as the identities do.
#include <algorithm>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/store/cell_properties.h"

namespace {

// The look of one cell onto another's properties: its place in a block,
// its owner cell and its control stay.
void Copy_Look(TCellProperties& To, const TCellProperties& From) {
  const bool base = To.IsBaseCell();
  const int span_x = To.CellSpanX(), span_y = To.CellSpanY(), key = To.BlockKey();
  const int col = To.OwnerCol(), row = To.OwnerRow();
  QObject* control = To.Control();
  To.Assign(From);
  To.SetBrushColorTo(From.BrushColorTo());
  To.SetGradientDirection(From.GradientDirection());
  To.SetIsBaseCell(base);
  To.SetCellSpanX(span_x);
  To.SetCellSpanY(span_y);
  To.SetBlockKey(key);
  To.SetOwnerCol(col);
  To.SetOwnerRow(row);
  To.SetControl(control);
}

}  // namespace

TZadIrururOziz::Group_Kept& TZadIrururOziz::Group_Kept_Of(int Real) { return FGroupKept[Row_Id(Real)]; }

TZadIrururOziz::Group_Kept* TZadIrururOziz::Find_Group_Kept(int Real) {
  if (FGroupKept.empty() || Real < 0 || Real >= FRowIds.Count()) return nullptr;
  const int id = FRowIds.GetInteger(Real);
  if (id == 0) return nullptr;
  const auto it = FGroupKept.find(id);
  return it == FGroupKept.end() ? nullptr : &it->second;
}

int TZadIrururOziz::Caption_Kind(const TCellGraphic* Node) {
  if (!Node || Node->CellType != ctNode || !Node->CellVar.isValid()) return Group_Kept::Not_A_Caption;
  const int var = Node->CellVar.toInt();
  if (var >= 0) return var;
  return var == Group_Caption_Mark ? -1 : Group_Kept::Not_A_Caption;
}

void TZadIrururOziz::Keep_Group_Texts(int From, int To) {
  if (!HasNodes()) return;
  From = std::max(From, FixedRows());
  To = std::min(To, RowCount());
  if (From >= To) return;
  // The groups open at each row, outermost first: the real row past its
  // span, its sub-group column (-1 a group's) and its value. Found upwards
  // once for the first row, then kept along the walk down.
  struct Open {
    int end, sub;
    QString value;
  };
  const auto value_col = [](int sub) { return sub >= 0 ? sub + 1 : 1; };
  std::vector<Open> open;
  // The groups whose spans hold the first row, from the node rows kept by
  // real row (outer ones start first): a walk up the rows to each node row
  // would pass every row of the groups above.
  const int first_real = RealRowIndex(From);
  const auto open_before_first = [&](const auto& places) {
    for (const auto& place : places) {
      if (place.Real >= first_real) break;
      if (place.Span <= 0 || place.Real + place.Span <= first_real || IsHiddenRow(place.Real)) continue;
      const int kind = Caption_Kind(place.Node);
      if (kind == Group_Kept::Not_A_Caption) continue;
      open.push_back(Open{place.Real + place.Span, kind, Store().Text(value_col(kind), DisplRowIndex(place.Real))});
    }
  };
  // The kept rows are read where they stand: a copy of them would cost a
  // cut of one row an allocation in a heap a million rows have spread.
  if (FNodeSpansByMap) {
    open_before_first(Node_Places());
  } else {
    Keep_Node_Rows_Current();
    open_before_first(FNodeRows);
  }
  // The walk goes by real row: rows hidden among the rows shown (and after
  // the last, when the walk reaches it) are in their groups as well.
  const int first = RealRowIndex(From);
  const int end = To < RowCount() ? RealRowIndex(To) : RowCount() + NumHiddenRows();
  for (int real = first; real < end; ++real) {
    while (!open.empty() && open.back().end <= real) open.pop_back();
    TGridItem* hidden = FGridItems.empty() ? nullptr : FindHiddenRowItems(real);
    const int d = hidden ? -1 : DisplRowIndex(real);
    const auto text = [&](int col) {
      if (!hidden) return Store().Text(col, d);
      const size_t i = hidden->Items.Find(col);
      return i == Cell_Store::Detached_Row::npos ? QString() : hidden->Items.Text(i);
    };
    const TCellGraphic* object = nullptr;
    if (hidden) {
      if (const size_t i = hidden->Items.Find(0); i != Cell_Store::Detached_Row::npos && hidden->Items.Props(i))
        object = dynamic_cast<const TCellGraphic*>(hidden->Items.Props(i)->GraphicObject());
    } else {
      object = GetCellGraphic(0, d);
    }
    // A caption (or a summary) is the grouping's own row; a node of the
    // caller's is a data row.
    if (const int kind = Caption_Kind(object); kind != Group_Kept::Not_A_Caption) {
      Group_Kept_Of(real).Caption = kind;
      open.push_back(Open{real + object->CellIndex, kind, text(value_col(kind))});
      continue;
    }
    if (object && object->CellType == ctSummary) {
      if (FGroupColumn > 0) Group_Kept_Of(real).Caption = -1;
      continue;
    }
    if (open.empty()) continue;
    // A data row takes the values of the groups it leaves; what it kept
    // already (it came back outside them) is its own.
    Group_Kept kept;
    if (const Group_Kept* own = Find_Group_Kept(real)) kept = *own;
    bool any = false;
    for (const Open& group : open) {
      if (group.sub >= 0) {
        const int sub = group.sub;
        if (std::none_of(kept.Subs.begin(), kept.Subs.end(), [sub](const auto& s) { return s.first == sub; })) {
          kept.Subs.emplace_back(sub, group.value);
          any = true;
        }
      } else if (FGroupColumn > 0 && !kept.Has_Key) {
        // The group's value stands in column 1 once the group column left.
        kept.Has_Key = true;
        kept.Key = group.value;
        any = true;
      }
    }
    if (any) Group_Kept_Of(real) = std::move(kept);
  }
}

void TZadIrururOziz::Keep_Caption_Texts(int Row) {
  const TCellGraphic* node = Node_At(Row);
  if (Caption_Kind(node) == Group_Kept::Not_A_Caption) return;
  // The span counts the rows hidden in it: it ends before the row shown at
  // or after its real end.
  const int end = DisplRowIndex(RealRowIndex(Row) + std::max(1, node->CellIndex));
  Keep_Group_Texts(Row + 1, std::min(end, RowCount()));
}

void TZadIrururOziz::Open_Captions_Past_End(int Kind) {
  if (FGridItems.empty() || !Any_Behind_Cut()) return;
  const auto kind_of = [](const TCellProperties* props) {
    return Caption_Kind(props ? dynamic_cast<const TCellGraphic*>(props->GraphicObject()) : nullptr);
  };
  for (int s = RowCount(); s < Store().Row_Extent(); ++s) {
    const TCellProperties* props = Store().Object(0, s);
    auto* node = props ? dynamic_cast<TCellGraphic*>(props->GraphicObject()) : nullptr;
    const int kind = Caption_Kind(node);
    if (kind == Group_Kept::Not_A_Caption || !node->CellBoolean) continue;
    // Its group's rows are the first of those noted behind it.
    const int id = Row_Id(s + NumHiddenRows());
    std::vector<TGridItem*> rows;
    for (const auto& item : FGridItems)
      if (item->Behind_Cut == id && int(rows.size()) < node->CellIndex - 1) rows.push_back(item.get());
    // A group's caption opens for its sub-groups' captions among its rows
    // too: those must be in the grid for their own walk.
    bool open = Kind == All_Captions || kind == Kind;
    for (const TGridItem* item : rows) {
      const size_t i = item->Items.Find(0);
      open = open || (i != Cell_Store::Detached_Row::npos && kind_of(item->Items.Props(i)) == Kind);
    }
    if (!open) continue;
    node->CellBoolean = false;
    std::vector<int> reals;
    for (const TGridItem* item : rows) reals.push_back(item->Idx());
    for (int real : reals) UnHideRow(real);
  }
}

void TZadIrururOziz::Give_Back_Past_End(int Caption, int Col, bool Col_Is_Key) {
  if (FGroupKept.empty()) return;
  const int past_end = RowCount();
  const std::vector<Node_Place> nodes = Node_Places();
  const int total = Real_Row_Extent();
  std::vector<int> gone;
  for (int s = Store().Row_Extent() - 1; s >= past_end; --s) {
    const int real = RealRowIndex(s);
    const Group_Kept* kept = Find_Group_Kept(real);
    if (!kept) continue;
    if (kept->Caption != Group_Kept::Not_A_Caption && (Caption == -1 || kept->Caption == Caption)) {
      // A caption past the end still counts among the nodes, and its rows
      // there among its group's: both leave with it.
      Store().Delete_Rows(s, 1);
      Delete_Row_Height(s);
      gone.push_back(real);
      continue;
    }
    if (Col_Is_Key) {
      // Sub-groups no walk gave back (every caption of theirs is past the
      // end) give theirs back here; their columns are counted without the
      // group column.
      if (kept->Has_Key) Store().Set_Text(Col, s, kept->Key);
      for (const auto& [sub, text] : kept->Subs) Store().Set_Text(sub >= Col ? sub + 1 : sub, s, text);
      continue;
    }
    for (const auto& [sub, text] : kept->Subs)
      if (sub == Col) Store().Set_Text(Col, s, text);
  }
  std::reverse(gone.begin(), gone.end());
  Follow_Removed_Real_Rows(gone, true);
  if (!gone.empty()) Follow_Node_Spans(nodes, Removed_Real_Map(total, gone), {});
}

void TZadIrururOziz::Forget_Group_Kept(int Caption) {
  for (auto it = FGroupKept.begin(); it != FGroupKept.end();) {
    Group_Kept& kept = it->second;
    if (Caption == -1) {
      kept.Has_Key = false;
      kept.Key.clear();
      kept.Subs.clear();
    } else {
      std::erase_if(kept.Subs, [Caption](const auto& s) { return s.first == Caption; });
    }
    if (kept.Caption == Caption || Caption == -1) kept.Caption = Group_Kept::Not_A_Caption;
    if (!kept.Has_Key && kept.Subs.empty() && kept.Caption == Group_Kept::Not_A_Caption)
      it = FGroupKept.erase(it);
    else
      ++it;
  }
  Drop_Unused_Row_Ids();
}

void TZadIrururOziz::Keep_Hidden_Texts(int Col, bool Col_Is_Key) {
  for (const auto& record : FGridItems) {
    const size_t i = record->Items.Find(Col);
    QString text = i == Cell_Store::Detached_Row::npos ? QString() : record->Items.Text(i);
    Group_Kept& kept = Group_Kept_Of(record->Idx());
    if (Col_Is_Key) {
      kept.Has_Key = true;
      kept.Key = std::move(text);
      continue;
    }
    std::erase_if(kept.Subs, [Col](const auto& sub) { return sub.first == Col; });
    kept.Subs.emplace_back(Col, std::move(text));
  }
}

void TZadIrururOziz::Give_Back_Hidden(int Col, bool Col_Is_Key, const std::vector<std::optional<QString>>& In_Force) {
  const int first = FixedRows();
  for (const auto& record : FGridItems) {
    const Group_Kept* kept = Find_Group_Kept(record->Idx());
    const QString* text = nullptr;
    if (kept && Col_Is_Key && kept->Has_Key) text = &kept->Key;
    if (kept && !Col_Is_Key)
      for (const auto& [sub, own] : kept->Subs)
        if (sub == Col) text = &own;
    // Hidden inside a group: the group's value, as the shown row above has.
    const int above = DisplRowIndex(record->Idx()) - 1 - first;
    if (!text && above >= 0 && above < int(In_Force.size()) && In_Force[size_t(above)])
      text = &*In_Force[size_t(above)];
    if (text) record->Items.Set_Col_Text(Col, *text);
    if (kept && Col_Is_Key)
      for (const auto& [sub, own] : kept->Subs) record->Items.Set_Col_Text(sub >= Col ? sub + 1 : sub, own);
  }
}

void TZadIrururOziz::Keep_Group_Looks(int Col) {
  FGroupLooks.clear();
  // The cell's object (a check box) and its control go along with its look:
  // the column leaving the grid must not free the one or let go of the
  // other. One never given back (its row went meanwhile) is freed here.
  const auto free_kept = [](TCellProperties* kept) {
    if (TCellObjectBase* graphic = kept->GraphicObject(); graphic && graphic->Owned_By_Grid()) delete graphic;
    delete kept;
  };
  const auto keep = [&](int real, TCellProperties* props) {
    if (!props) return;
    std::shared_ptr<TCellProperties> copy(new TCellProperties(this, Col, real), free_kept);
    Copy_Look(*copy, *props);
    copy->SetControl(props->Control());
    if (TCellObjectBase* graphic = props->GraphicObject()) {
      copy->SetGraphicObject(graphic);
      props->SetGraphicObject(nullptr);
    }
    FGroupLooks[Row_Id(real)] = std::move(copy);
  };
  // The captions and summaries are the grouping's own rows.
  for (int s = FixedRows(); s < Store().Row_Extent(); ++s) {
    TCellProperties* props = Store().Object(Col, s);
    if (!props) continue;
    if (s < RowCount()) {
      const TCellGraphic* object = GetCellGraphic(0, s);
      if (object && (object->CellType == ctSummary || Caption_Kind(object) != Group_Kept::Not_A_Caption)) continue;
    }
    keep(RealRowIndex(s), props);
  }
  for (const auto& record : FGridItems)
    if (const size_t i = record->Items.Find(Col); i != Cell_Store::Detached_Row::npos)
      keep(record->Idx(), record->Items.Props(i));
}

void TZadIrururOziz::Give_Back_Group_Looks(int Col) {
  if (FGroupLooks.empty()) return;
  const int total = Real_Row_Extent();
  for (int real = 0; real < total && real < FRowIds.Count(); ++real) {
    const auto it = FGroupLooks.find(FRowIds.GetInteger(real));
    if (FRowIds.GetInteger(real) == 0 || it == FGroupLooks.end()) continue;
    TCellProperties* props = nullptr;
    if (TGridItem* hidden = FindHiddenRowItems(real))
      props = Store().Record_Props(hidden->Items, real, Col);
    else
      props = Store().GetCellProperties(Col, DisplRowIndex(real));
    TCellProperties& kept = *it->second;
    Copy_Look(*props, kept);
    if (TCellObjectBase* graphic = kept.GraphicObject()) {
      kept.SetGraphicObject(nullptr);
      props->SetGraphicObject(graphic);
    }
    if (QObject* control = kept.Control()) {
      // Its place in the control list is its cell's again; the cell shows
      // it once the controls are placed.
      props->SetControl(control);
      FControlList.RemoveControl(FControlList.ControlIndex(Col, real));
      FControlList.AddControl(Col, real, control);
    }
  }
  FGroupLooks.clear();
  Drop_Unused_Row_Ids();
}
