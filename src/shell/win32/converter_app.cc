/*
 * Sets up the run state, settings and Env as locals of one call and lends them to the modal dialog
 * by reference, so they must outlive it.
 */
#include "shell/win32/converter_app.h"

#include <winsock2.h>
#include <commctrl.h>

#include <memory>

#include "common/path.h"
#include "platform/default_env.h"
#include "shell/command_line.h"
#include "run/run_state.h"
#include "shell/win32/converter_dlg.h"

namespace zw::win32 {

BOOL CConverterApp::InitInstance() {
  WSADATA wsa;
  if (WSAStartup(MAKEWORD(1, 1), &wsa) != 0) {
    MessageBoxA(nullptr, "Could not initialize Windows Sockets!", traits_.displayName, MB_OK);
    return FALSE;
  }

  std::unique_ptr<Env> env = platform::MakeDefaultEnv();
  auto run = std::make_unique<RunState>(converter_);
  run->installDir = env->FindInstallDir();
  run->settingsPath = MakePath(run->installDir, traits_.iniFileName);
  std::unique_ptr<Settings> settings = env->OpenSettings(run->settingsPath);

  // Cut first: a QUIT_HWND: that starts beyond kCommandLineMax is not found, and hostWindow keeps
  // its initial value.
  std::string line = m_lpCmdLine.substr(0, kCommandLineMax);
  if (line.find("QUIT_HWND:") != std::string::npos) run->hostWindow = ParseHostWindow(line);

  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  // Registers the progress bar's window class, without which a dialog template that holds one
  // cannot be created.
  InitCommonControlsEx(&icc);

  CConverterDlg dlg(*run, *settings, *env);
  m_pMainWnd = &dlg;
  dlg.DoModal();
  m_pMainWnd = nullptr;

  WSACleanup();
  return FALSE;
}

}  // namespace zw::win32
