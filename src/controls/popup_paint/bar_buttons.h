/*
 * Button items report a changed value to the collection that made them, and the collection passes
 * it to one handler. The collection owns its items and hands itself to each new one as a plain
 * back pointer.
 */
#pragma once
// The button items of a popup's header and footer bars. Caption, Enabled and
// Width changes tell the collection's OnChange; a Width or Height of 0 keeps
// the size measured from the caption.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TBarButtonCollectionBase {
 public:
  std::function<void()> OnChange;
  void Changed() {
    if (OnChange) OnChange();
  }
};

class THeaderButton {
 public:
  explicit THeaderButton(TBarButtonCollectionBase* ACollection = nullptr) : FCollection(ACollection) {}
  virtual ~THeaderButton() = default;
  void Assign(const THeaderButton& Source);

  QString Caption() const { return FCaption; }
  void SetCaption(const QString& Value) { Set(FCaption, Value); }
  int ImageIndex = -1;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { Set(FEnabled, Value); }
  int Height() const { return FHeight; }
  void SetHeight(int Value) { FHeight = Value; }
  int Width() const { return FWidth; }
  void SetWidth(int Value) { Set(FWidth, Value); }

 private:
  // The value is stored before the notice, so a handler reads the new one; an equal value gives no
  // notice.
  template <class V>
  void Set(V& Field, const V& Value) {
    if (Field == Value) return;
    Field = Value;
    if (FCollection) FCollection->Changed();
  }

  // Not owned; null for a button made on its own, whose setters then only store.
  TBarButtonCollectionBase* FCollection;
  QString FCaption;
  bool FEnabled = true;
  int FHeight = 0;
  int FWidth = 0;
};

class TFooterButton : public THeaderButton {
 public:
  using THeaderButton::THeaderButton;
  // Hides the base Assign, which is not virtual. The collection calls it through TItem, so
  // ModalResult is copied too.
  void Assign(const TFooterButton& Source) {
    THeaderButton::Assign(Source);
    ModalResult = Source.ModalResult;
  }
  int ModalResult = 0;
};

template <class TItem>
class TBarButtons : public TBarButtonCollectionBase {
 public:
  explicit TBarButtons(QObject* AOwner = nullptr) : FOwner(AOwner) {}
  TBarButtons(const TBarButtons&) = delete;
  TBarButtons& operator=(const TBarButtons&) = delete;

  QObject* Owner() const { return FOwner; }
  int Count() const { return static_cast<int>(FItems.size()); }
  TItem* Add() { return Insert(Count()); }
  // Index must lie in 0..Count(). The returned pointer survives later inserts because the vector
  // moves only the unique_ptrs; Clear and Assign end it.
  TItem* Insert(int Index) {
    auto item = std::make_unique<TItem>(this);
    TItem* result = item.get();
    FItems.insert(FItems.begin() + Index, std::move(item));
    Changed();
    return result;
  }
  // A negative Index turns into a huge size_t, so at() throws for it as well.
  TItem* GetItem(int Index) const { return FItems.at(static_cast<size_t>(Index)).get(); }
  void SetItem(int Index, const TItem& Value) { GetItem(Index)->Assign(Value); }
  void Clear() {
    if (FItems.empty()) return;
    FItems.clear();
    Changed();
  }
  // The same items as Source; one change notice.
  void Assign(const TBarButtons& Source) {
    // Clearing the items below would otherwise empty the source too.
    if (&Source == this) return;
    auto notice = std::move(OnChange);
    FItems.clear();
    for (int i = 0; i < Source.Count(); ++i) Add()->Assign(*Source.GetItem(i));
    // Has to be back before Changed, which calls whatever OnChange holds.
    OnChange = std::move(notice);
    Changed();
  }

 private:
  QObject* FOwner;
  std::vector<std::unique_ptr<TItem>> FItems;
};

using THeaderButtons = TBarButtons<THeaderButton>;
using TFooterButtons = TBarButtons<TFooterButton>;
