/*
 * Builds the property tables of four small component classes and enters each in the class
 * registry. A table is a function-local static, made and registered on the first StaticClassInfo
 * call, and the derived classes name TItem's table as their base, so that one is complete first.
 * Items also keep raw pointers to their children, which the destructor and SetParentComponent
 * maintain.
 */
#include "streaming_test_classes.h"

#include <algorithm>
#include <stdexcept>

#include <nuvcontrols/ui/ClassBuilder.h>

namespace StreamTest {

using Nuv::TClassBuilder;
using Nuv::TClassInfo;

// Owned components must go first, while Items still exists: a child that sits in this list erases
// itself from it in its own destructor. Left to the base destructor, that would touch a vector
// already destroyed.
TItem::~TItem() {
  DestroyComponents();
  if (ParentItem) std::erase(ParentItem->Items, this);
}

// A parent that is null or not a TItem fails the cast and changes nothing.
void TItem::SetParentComponent(Nuv::TComponent* parent) {
  if (auto* p = dynamic_cast<TItem*>(parent)) {
    ParentItem = p;
    p->Items.push_back(this);
  }
}

// Returns only the children owned by root, in the order they were parented.
std::vector<Nuv::TComponent*> TItem::StreamedChildren(const Nuv::TComponent& root) const {
  std::vector<Nuv::TComponent*> out;
  for (TItem* i : Items)
    if (i->Owner() == &root) out.push_back(i);
  return out;
}

const TClassInfo& TItem::StaticClassInfo() {
  using T = TItem;
  // Setters call Note before storing, so SetWhileLoading records a write made during loading.
  // WithRange applies to the property just before it, Limited.
  static const TClassInfo info =
      TClassBuilder<T>("TStreamItem", &Nuv::TComponent::StaticClassInfo())
          .Creatable()
          .Integer("Count", [](const T& t) { return t.Count; },
                   [](T& t, int32_t v) { t.Note(); t.Count = v; })
          .Boolean("Active", [](const T& t) { return t.Active; },
                   [](T& t, bool v) { t.Note(); t.Active = v; }, false)
          .Enum<TKind>("Kind", [](const T& t) { return t.Kind; },
                       [](T& t, TKind v) { t.Note(); t.Kind = v; },
                       {"tkNone", "tkSmall", "tkLarge"}, tkNone)
          .Set("Options", [](const T& t) { return t.Options; },
               [](T& t, uint32_t v) { t.Note(); t.Options = v; }, {"soA", "soB", "soC"}, 0u)
          .Color("Color", [](const T& t) { return t.Color; },
                 [](T& t, Nuv::TGraphicsColor v) { t.Note(); t.Color = v; }, Nuv::clDefault)
          .Cursor("Cursor", [](const T& t) { return t.Cursor; },
                  [](T& t, int16_t v) { t.Note(); t.Cursor = v; }, Nuv::crDefault)
          .String("Caption", [](const T& t) { return t.Caption; },
                  [](T& t, const std::string& v) { t.Note(); t.Caption = v; }, std::string())
          .Object<Nuv::TFontPersistent>("Font", [](T& t) -> Nuv::TFontPersistent& { return t.FontP; },
                                        Nuv::TFontPersistent::StaticClassInfo())
          .Integer("Limited", [](const T& t) { return t.Limited; },
                   [](T& t, int32_t v) { t.Note(); t.Limited = v; }, 0)
          .WithRange(-10, 10)
          .Event("OnClick", &T::OnClick)
          .Event("OnMouseDown", &T::OnMouseDown)
          .Build();
  // Runs once, after info is complete. The comma expression yields true whatever RegisterClass
  // returns.
  static const bool registered = (Nuv::RegisterClass(info), true);
  (void)registered;
  return info;
}

const TClassInfo& TOther::StaticClassInfo() {
  using T = TOther;
  static const TClassInfo info =
      TClassBuilder<T>("TStreamOther", &TItem::StaticClassInfo())
          .Creatable()
          .String("Text", [](const T& t) { return t.Text; },
                  [](T& t, const std::string& v) { t.Text = v; })
          .Build();
  static const bool registered = (Nuv::RegisterClass(info), true);
  (void)registered;
  return info;
}

const TClassInfo& TTrap::StaticClassInfo() {
  using T = TTrap;
  static const TClassInfo info =
      TClassBuilder<T>("TStreamTrap", &TItem::StaticClassInfo())
          .Creatable()
          .Integer("Trap", [](const T&) { return 0; },
                   [](T&, int32_t v) {
                     // Values other than 13 are accepted and discarded; the getter returns 0,
                     // which is also the declared default.
                     if (v == 13) throw std::runtime_error("trap sprung");
                   }, 0)
          .Build();
  static const bool registered = (Nuv::RegisterClass(info), true);
  (void)registered;
  return info;
}

const TClassInfo& TRoot::StaticClassInfo() {
  using T = TRoot;
  // Naming the tables of TItem and TOther here builds and registers both first. A reference back
  // from either to TRoot would re-enter this initialiser.
  static const TClassInfo info = TClassBuilder<T>("TStreamRoot", &TItem::StaticClassInfo())
                                     .Creatable()
                                     .Method("ItemClick", &T::ItemClick)
                                     .Field("Item1", &T::Item1, TItem::StaticClassInfo())
                                     .Field("Other1", &T::Other1, TOther::StaticClassInfo())
                                     .Build();
  static const bool registered = (Nuv::RegisterClass(info), true);
  (void)registered;
  return info;
}

// Called for the registration side effect; a repeated call registers nothing again.
void RegisterTestClasses() {
  TItem::StaticClassInfo();
  TOther::StaticClassInfo();
  TTrap::StaticClassInfo();
  TRoot::StaticClassInfo();
}

}  // namespace StreamTest
