// The dialog program of one converter: the build names its entry
// (ZW_CONVERTER_ENTRY, from the registry).
#include <windows.h>

#include "run/converter.h"
#include "shell/win32/converter_app.h"

namespace zw {
extern const Converter ZW_CONVERTER_ENTRY;
}  // namespace zw

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  zw::win32::CConverterApp app(zw::ZW_CONVERTER_ENTRY);
  return zw::win32::RunApplication(app, instance, commandLine);
}
