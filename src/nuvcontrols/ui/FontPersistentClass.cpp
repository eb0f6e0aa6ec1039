// The Font sub-table that every control's class table publishes.
#include <nuvcontrols/ui/ClassBuilder.h>
#include <nuvcontrols/ui/FontPersistent.h>

namespace Nuv {

// The Font sub-table of every control. Not registered: a font is never an object of its
// own in a description, only the target of dotted property paths.
const TClassInfo& TFontPersistent::StaticClassInfo() {
  using T = TFontPersistent;
  static const TClassInfo info =
      TClassBuilder<T>("TFont", nullptr)
          .Color("Color", [](const T& f) { return f.Font().Color(); },
                 [](T& f, TGraphicsColor v) { f.Font().SetColor(v); }, clDefault)
          .String("Name", [](const T& f) { return f.Font().Name(); },
                  [](T& f, const std::string& v) { f.Font().SetName(v); }, std::string("default"))
          .Integer("Size", [](const T& f) { return static_cast<int32_t>(f.Font().Size()); },
                   [](T& f, int32_t v) { f.Font().SetSize(v); }, 0)
          .Set("Style", [](const T& f) -> uint32_t { return f.Font().Style().ToBits(); },
               [](T& f, uint32_t v) { f.Font().SetStyle(TFontStyles::FromBits(static_cast<uint8_t>(v & 0x0F))); },
               {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}, 0u)
          .Build();
  return info;
}

}  // namespace Nuv
