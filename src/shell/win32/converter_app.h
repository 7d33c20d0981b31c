// The converter's application object: the start-up of the program and the
// one modal run of its dialog.
#pragma once

#include "run/converter.h"
#include "shell/win32/dialog.h"

namespace zw::win32 {

class CConverterApp : public CWinApp {
 public:
  explicit CConverterApp(const Converter& converter) : converter_(converter), traits_(*converter.traits) {}
  /// Socket-layer check, installation directory, settings file, host window
  /// from the command line, then the dialog. Returns false: the program ends.
  BOOL InitInstance() override;

 private:
  const Converter& converter_;
  const ProgramTraits& traits_;
};

}  // namespace zw::win32
