#include <windows.h>

#include "shell/win32/converter_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  zw::win32::CConverterApp app(zw::kSkedwiseTraits);
  return zw::win32::RunApplication(app, instance, commandLine);
}
