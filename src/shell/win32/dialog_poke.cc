// A small tool for scripts that show the converters' dialogs: waits for a
// converter's dialog and works it from outside.
//   dialog_poke wait    waits until the main dialog is visible
//   dialog_poke about   opens the about box through the system-menu entry
//   dialog_poke close   closes the about box and the main dialog (cancel)
//   dialog_poke ok      presses OK and waits until the run has ended
// "wait", "about" and "ok" print the rectangle of the window they waited for,
// frame and caption included, as "WIDTHxHEIGHT+LEFT+TOP" in desktop pixels
// ("ok": of the main dialog when it is still open after the run).
// Exit status 0 when done, 1 when the dialog did not show within 30 s.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "shell/win32/resource_ids.h"

namespace {

struct Found {
  HWND main = nullptr, about = nullptr;
};

BOOL CALLBACK Visit(HWND w, LPARAM p) {
  auto* f = reinterpret_cast<Found*>(p);
  char cls[32] = {};
  GetClassNameA(w, cls, sizeof(cls));
  if (std::string(cls) != "#32770" || !IsWindowVisible(w)) return TRUE;
  if (GetDlgItem(w, IDC_LIST_ADDRESS) != nullptr)
    f->main = w;
  else if (GetDlgItem(w, IDC_MAKER_SITE) != nullptr)
    f->about = w;
  return TRUE;
}

Found Wait(bool about) {
  for (int i = 0; i < 300; ++i) {
    Found f;
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&f));
    if (f.main != nullptr && (!about || f.about != nullptr)) return f;
    Sleep(100);
  }
  return {};
}

void PrintRect(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  std::printf("%ldx%ld+%ld+%ld\n", r.right - r.left, r.bottom - r.top, r.left, r.top);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const char* what = argc > 1 ? argv[1] : "wait";
  if (std::strcmp(what, "about") == 0) {
    Found f = Wait(false);
    if (f.main == nullptr) return 1;
    PostMessageA(f.main, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    Found a = Wait(true);
    if (a.about == nullptr) return 1;
    PrintRect(a.about);
    return 0;
  }
  Found f = Wait(false);
  if (f.main == nullptr) return 1;
  if (std::strcmp(what, "ok") == 0) {
    // The click starts the run on a thread of the converter's own and
    // disables OK; the run is over when OK is enabled again (it failed) or
    // the dialog has closed.
    HWND ok = GetDlgItem(f.main, IDOK);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(ok, BM_CLICK, 0, 0, SMTO_NORMAL, 10000, &ignored);
    for (int i = 0; i < 1200 && IsWindowVisible(f.main) && !IsWindowEnabled(ok); ++i) Sleep(100);
    if (!IsWindowVisible(f.main)) return 0;
    PrintRect(f.main);
    return 0;
  }
  if (std::strcmp(what, "close") == 0) {
    Found now;
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&now));
    // Both posts go to the converter's dialog thread, in order: the about box
    // closes first, then its owner.
    if (now.about != nullptr)
      PostMessageA(now.about, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    PostMessageA(f.main, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return 0;
  }
  PrintRect(f.main);
  return 0;
}
