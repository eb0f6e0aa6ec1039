#pragma once
// Small component classes with their own tables, covering every property kind the form
// reader and writer handle, for the streaming tests.
#include <string>
#include <vector>

#include <nuvcontrols/graphics/GraphicsObjects.h>
#include <nuvcontrols/input/Cursors.h>
#include <nuvcontrols/ui/ClassInfo.h>
#include <nuvcontrols/ui/Component.h>
#include <nuvcontrols/ui/FontPersistent.h>

namespace StreamTest {

enum TKind : uint8_t { tkNone, tkSmall, tkLarge };
enum TOption : uint8_t { soA, soB, soC };

// An item that keeps its children in a list, as controls keep theirs under a parent.
class TItem : public Nuv::TComponent {
 public:
  explicit TItem(Nuv::TComponent* owner) : TComponent(owner) {}
  ~TItem() override;
  static const Nuv::TClassInfo& StaticClassInfo();
  const Nuv::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  void SetParentComponent(Nuv::TComponent* parent) override;
  std::vector<Nuv::TComponent*> StreamedChildren(const Nuv::TComponent& root) const override;

  // Every setter notes whether the component was loading when it ran.
  void Note() { SetWhileLoading = SetWhileLoading || LoadingState(); }

  int32_t Count = 0;
  bool Active = false;
  TKind Kind = tkNone;
  uint32_t Options = 0;
  Nuv::TGraphicsColor Color = Nuv::clDefault;
  Nuv::TCursor Cursor = Nuv::crDefault;
  std::string Caption;
  Nuv::TFont Font;
  Nuv::TFontPersistent FontP{Font};
  int32_t Limited = 0;  // published with the range -10..10
  Nuv::TNotifyEvent OnClick;
  Nuv::TMouseEvent OnMouseDown;

  TItem* ParentItem = nullptr;
  std::vector<TItem*> Items;
  int LoadedCalls = 0;
  bool SetWhileLoading = false;
  bool LoadingInLoaded = false;

 protected:
  void Loaded() override {
    ++LoadedCalls;
    LoadingInLoaded = LoadingState();
  }
};

class TOther : public TItem {
 public:
  using TItem::TItem;
  static const Nuv::TClassInfo& StaticClassInfo();
  const Nuv::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  std::string Text;
};

// Its Trap setter throws for 13: a component failing while a checked description is applied.
class TTrap : public TItem {
 public:
  using TItem::TItem;
  static const Nuv::TClassInfo& StaticClassInfo();
  const Nuv::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// A form-like root: published method ItemClick and published fields Item1, Other1.
class TRoot : public TItem {
 public:
  using TItem::TItem;
  static const Nuv::TClassInfo& StaticClassInfo();
  const Nuv::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  void ItemClick(Nuv::TObject* sender) {
    ++Clicks;
    LastSender = sender;
  }
  TItem* Item1 = nullptr;
  TOther* Other1 = nullptr;
  int Clicks = 0;
  Nuv::TObject* LastSender = nullptr;
};

// Makes the test classes known to the class registry.
void RegisterTestClasses();

}  // namespace StreamTest
