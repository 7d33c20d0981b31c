// The converter dialog in the test's own process (medium-wave converter's
// resources): what it shows when it opens, the about box from the system
// menu, the status functions and the OK run with the check box.
#include "shell/win32/converter_dlg.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/path.h"
#include "platform/default_env.h"
#include "shell/win32/resource_ids.h"
#include "testing/test_util.h"
#include "sked/skedwise.h"
#include "mwlist/towerwise.h"

namespace zw::win32 {
namespace {

using zw::testing::FileExists;
using zw::testing::TempDir;
using zw::testing::WriteFile;

std::string Text(HWND wnd) {
  char buf[1024] = {};
  GetWindowTextA(wnd, buf, sizeof(buf));
  return buf;
}

// Runs action on the open dialog from inside its modal loop (a thread timer
// fires once the loop is running).
std::function<void()>* g_action = nullptr;

void CALLBACK FireAction(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (g_action != nullptr) (*g_action)();
}

// Dialogs still open long after the action (a check failed before the close,
// or an about box nobody closed) are ended here, every 30 s until the modal
// loop returns, so that the test fails rather than hangs.
void CALLBACK EndLeftOpen(HWND, UINT, UINT_PTR, DWORD) {
  ADD_FAILURE() << "a dialog was left open";
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM) -> BOOL {
        char cls[32] = {};
        GetClassNameA(w, cls, sizeof(cls));
        if (std::string(cls) == "#32770") EndDialog(w, -2);
        return TRUE;
      },
      0);
}

INT_PTR RunModalWith(CDialog& dlg, std::function<void()> action) {
  g_action = &action;
  SetTimer(nullptr, 0, 20, &FireAction);
  UINT_PTR watchdog = SetTimer(nullptr, 0, 30000, &EndLeftOpen);
  INT_PTR r = dlg.DoModal();
  KillTimer(nullptr, watchdog);
  g_action = nullptr;
  return r;
}

// OK starts the run on a thread of its own and stays disabled until the run
// has ended: the dialog's messages are taken here meanwhile, as the modal
// loop takes them.
void WaitForRunEnd(HWND w) {
  HWND ok = GetDlgItem(w, IDOK);
  for (int i = 0; i < 3000 && IsWindowVisible(w) && !IsWindowEnabled(ok); ++i) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (IsDialogMessageA(w, &m)) continue;
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
}

// Counts the paint messages of one control while it is subclassed.
int g_paints = 0;
WNDPROC g_paintedProc = nullptr;

LRESULT CALLBACK CountPaints(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) ++g_paints;
  return CallWindowProcA(g_paintedProc, w, msg, wp, lp);
}

// Another dialog of this thread than main: the about box while it is open.
HWND FindOtherDialog(HWND main) {
  struct Search {
    HWND main, found;
  } s{main, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        char cls[32] = {};
        GetClassNameA(w, cls, sizeof(cls));
        if (w != s->main && std::string(cls) == "#32770" && IsWindowVisible(w)) {
          s->found = w;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// What the about box showed when a system command opened it; empty when none opened.
struct AboutSeen {
  std::string caption, makerButton;
};
AboutSeen* g_about = nullptr;
HWND g_main = nullptr;

void CALLBACK CloseAbout(HWND, UINT, UINT_PTR id, DWORD) {
  HWND about = FindOtherDialog(g_main);
  if (about == nullptr) return;  // not open yet
  KillTimer(nullptr, id);
  g_about->caption = Text(about);
  g_about->makerButton = Text(GetDlgItem(about, IDC_MAKER_SITE));
  SendMessageA(about, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

class ConverterDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    run_ = std::make_unique<RunState>(kTowerwise);
    run_->installDir = dir_.path();
    run_->settingsPath = MakePath(dir_.path(), kTowerwiseTraits.iniFileName);
    WriteFile(run_->settingsPath,
              "[Addresses]\r\nMwListSite=https://mw.test.example\r\n"
              "MakerPage=http://maker.test.example/orbitune/development\r\n"
              "[URL]\r\nMWlist=https://mw.test.example/saved.php\r\n");
    WriteFile(dir_.Sub("Data/Skedwise/InputList/MWList.txt"),
              "    9990600-1800     67D  DLF Mainflingen                         de     200.5\r\n");
    settings_ = env_->OpenSettings(run_->settingsPath);
  }

  std::string DatabasePath() const { return MakePath(dir_.path(), "\\Data\\FrqData0D.bin"); }
  std::string SavedAddress() { return settings_->GetString("URL", "MWList", ""); }

  TempDir dir_;
  std::unique_ptr<Env> env_ = platform::MakeDefaultEnv();
  std::unique_ptr<RunState> run_;
  std::unique_ptr<Settings> settings_;
};

TEST_F(ConverterDialog, OpensWithTheSettingsAndTheConfiguredAddresses) {
  CConverterDlg dlg(*run_, *settings_, *env_);
  INT_PTR r = RunModalWith(dlg, [&] {
    HWND w = dlg.GetSafeHwnd();
    EXPECT_EQ(Text(w), "Frequency List Converter for the MW List  see --->  mw.test.example");
    EXPECT_EQ(Text(GetDlgItem(w, IDC_LIST_SITE)), "MW List WebSite = https://mw.test.example");
    EXPECT_EQ(Text(GetDlgItem(w, IDC_MAKER_SITE)), " go --->  maker.test.example ");
    EXPECT_EQ(Text(GetDlgItem(w, IDC_LIST_ADDRESS)), "https://mw.test.example/saved.php");
    EXPECT_EQ(Text(GetDlgItem(w, IDC_STATUS_LINE)),
              " waiting for OK-Button --> update the newest Frequency List ");
    EXPECT_EQ(SendDlgItemMessageA(w, IDC_ONLY_NEW, BM_GETCHECK, 0, 0), BST_CHECKED);

    PBRANGE range{};
    SendDlgItemMessageA(w, IDC_PROGRESS, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    EXPECT_EQ(range.iLow, 0);
    EXPECT_EQ(range.iHigh, 200);

    HICON big = reinterpret_cast<HICON>(SendMessageA(w, WM_GETICON, ICON_BIG, 0));
    EXPECT_NE(big, nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(w, WM_QUERYDRAGICON, 0, 0)), big);

    HMENU menu = GetSystemMenu(w, FALSE);
    int n = GetMenuItemCount(menu);
    ASSERT_GE(n, 2);
    EXPECT_EQ(GetMenuItemID(menu, n - 1), static_cast<UINT>(IDM_ABOUTBOX));
    char item[128] = {};
    GetMenuStringA(menu, n - 1, item, sizeof(item), MF_BYPOSITION);
    EXPECT_STREQ(item, "&About MWList Frequency Converter...");
    EXPECT_TRUE(GetMenuState(menu, n - 2, MF_BYPOSITION) & MF_SEPARATOR);

    PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_FALSE(FileExists(DatabasePath()));  // cancel: no run
  EXPECT_EQ(run_->workDir, MakePath(dir_.path(), "\\Data\\Skedwise"));
}

// The schedule converter's status line at start, on the run's date
// (SOURCE_DATE_EPOCH 5 Dec 2013, season B13).
TEST_F(ConverterDialog, StatusLineSaysWhenTheListSeasonHasEnded) {
  _putenv_s("SOURCE_DATE_EPOCH", "1386267889");
  struct Case {
    const char* address;
    const char* statusLine;
  } cases[] = {
      {"http://lists.example/bib12.txt", "list season B12 ended on 30.Mar.2013; the current season is B13"},
      {"http://lists.example/bib13.txt", " waiting for OK-Button --> update the newest Frequency List "},
      {"http://lists.example/list.txt", " waiting for OK-Button --> update the newest Frequency List "},
  };
  for (const Case& c : cases) {
    RunState run(kSkedwise);
    run.installDir = dir_.path();
    run.settingsPath = MakePath(dir_.path(), kSkedwiseTraits.iniFileName);
    WriteFile(run.settingsPath, std::string("[URL]\r\nYSKElist=") + c.address + "\r\n");
    std::unique_ptr<Settings> settings = env_->OpenSettings(run.settingsPath);
    CConverterDlg dlg(run, *settings, *env_);
    std::string shown;
    INT_PTR r = RunModalWith(dlg, [&] {
      shown = Text(GetDlgItem(dlg.GetSafeHwnd(), IDC_STATUS_LINE));
      PostMessageA(dlg.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(shown, c.statusLine) << c.address;
  }
  _putenv_s("SOURCE_DATE_EPOCH", "");
}

TEST_F(ConverterDialog, SystemCommandsSixteenToThirtyOneOpenTheAboutBox) {
  struct Case {
    UINT id;
    bool opens;
  } cases[] = {{16, true}, {17, true}, {31, true}, {15, false}, {32, false}, {48, false}};
  CConverterDlg dlg(*run_, *settings_, *env_);
  INT_PTR r = RunModalWith(dlg, [&] {
    g_main = dlg.GetSafeHwnd();
    for (const Case& c : cases) {
      AboutSeen seen;
      g_about = &seen;
      UINT_PTR timer = SetTimer(nullptr, 0, 20, &CloseAbout);
      SendMessageA(g_main, WM_SYSCOMMAND, c.id, 0);  // returns when the about box has closed
      KillTimer(nullptr, timer);
      g_about = nullptr;
      if (c.opens) {
        EXPECT_EQ(seen.caption, "About MW-Lsit Skedwise") << c.id;
        EXPECT_EQ(seen.makerButton, " go --->  maker.test.example ") << c.id;
      } else {
        EXPECT_EQ(seen.caption, "") << c.id;
      }
    }
    EXPECT_TRUE(IsWindow(g_main));  // the main dialog stays open
    PostMessageA(g_main, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  EXPECT_EQ(r, IDCANCEL);  // the dialog ran, and the checks above with it
}

TEST_F(ConverterDialog, StatusFunctionsShowTheirTextAtOnce) {
  CConverterDlg dlg(*run_, *settings_, *env_);
  INT_PTR r = RunModalWith(dlg, [&] {
    HWND w = dlg.GetSafeHwnd();
    HWND status = GetDlgItem(w, IDC_STATUS_TEXT);
    // Shown and painted, so that only the status function's own repaint
    // counts: a static control draws a new text without a paint message.
    ShowWindow(w, SW_SHOW);
    UpdateWindow(w);
    g_paints = 0;
    g_paintedProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(status, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountPaints)));
    EXPECT_EQ(dlg.ShowStatusLine("GET URL FILE OPEN ERROR", 1), 0);
    SetWindowLongPtrA(status, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_paintedProc));
    EXPECT_GE(g_paints, 1);  // repainted before the call returned
    RECT rc;
    EXPECT_FALSE(GetUpdateRect(status, &rc, FALSE));
    EXPECT_EQ(Text(status), "GET URL FILE OPEN ERROR\n");
    dlg.ShowStatusLine("404 Not Found", 0);
    EXPECT_EQ(Text(status), "404 Not Found");
    // The 512-byte buffer: 511 characters, or 510 and the newline.
    dlg.ShowStatusLine(std::string(600, 'x'), 0);
    EXPECT_EQ(Text(status), std::string(511, 'x'));
    dlg.ShowStatusLine(std::string(600, 'y'), 1);
    EXPECT_EQ(Text(status), std::string(510, 'y') + "\n");
    PostMessageA(dlg.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  EXPECT_EQ(r, IDCANCEL);
}

TEST_F(ConverterDialog, OkRunsTheConversionWithTheCheckBoxAndSavesTheAddress) {
  // The check box is clicked as a user clicks it: once clears, twice ticks.
  for (int clicks : {1, 2}) {
    SCOPED_TRACE(clicks);
    std::filesystem::remove(DatabasePath());
    TowerwiseRunOf(*run_).poolFilterOn = true;
    CConverterDlg dlg(*run_, *settings_, *env_);
    std::string address = "https://mw.test.example/typed-" + std::to_string(clicks) + ".php";
    INT_PTR r = RunModalWith(dlg, [&] {
      HWND w = dlg.GetSafeHwnd();
      SetDlgItemTextA(w, IDC_LIST_ADDRESS, address.c_str());
      for (int i = 0; i < clicks; ++i) SendDlgItemMessageA(w, IDC_ONLY_NEW, BM_CLICK, 0, 0);
      SendDlgItemMessageA(w, IDOK, BM_CLICK, 0, 0);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(TowerwiseRunOf(*run_).poolFilterOn, clicks == 2);
    EXPECT_EQ(SavedAddress(), address);
    ASSERT_TRUE(FileExists(DatabasePath()));
    auto size = std::filesystem::file_size(DatabasePath());
    EXPECT_EQ(size, 348u * (static_cast<unsigned>(run_->frqTable.Count()) + 1));
  }
}

// A run that fails (an address that is too long, a list that is not there)
// leaves the dialog open with its error on the status line; nothing is
// written and the refused address is not saved.
TEST_F(ConverterDialog, FailedRunLeavesTheDialogOpenWithTheError) {
  struct Case {
    const char* name;
    std::string address;
    bool removeList;
    std::string error;
    const char* saved;
  } cases[] = {
      {"address too long", "https://mw.test.example/" + std::string(300, 'a'), false, "longer than 255",
       "https://mw.test.example/saved.php"},
      {"list missing", "https://mw.test.example/other.php", true,
       "cannot open " + dir_.Sub("Data/Skedwise/InputList/MWList.txt") + ": ",
       "https://mw.test.example/other.php"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.removeList) std::filesystem::remove(dir_.Sub("Data/Skedwise/InputList/MWList.txt"));
    CConverterDlg dlg(*run_, *settings_, *env_);
    std::string statusLine, statusText;
    bool stillOpen = false;
    INT_PTR r = RunModalWith(dlg, [&] {
      HWND w = dlg.GetSafeHwnd();
      ShowWindow(w, SW_SHOW);  // the modal loop shows it only once idle
      SetDlgItemTextA(w, IDC_LIST_ADDRESS, c.address.c_str());
      SendDlgItemMessageA(w, IDOK, BM_CLICK, 0, 0);
      WaitForRunEnd(w);
      stillOpen = IsWindowVisible(w) != 0;  // EndDialog would have hidden it
      statusLine = Text(GetDlgItem(w, IDC_STATUS_LINE));
      statusText = Text(GetDlgItem(w, IDC_STATUS_TEXT));
      PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    EXPECT_EQ(r, IDCANCEL);  // ended by the cancel below, not by the run
    EXPECT_TRUE(stillOpen);
    EXPECT_NE(statusLine.find(c.error), std::string::npos) << statusLine;
    EXPECT_EQ(statusText, statusLine);  // and whole in the field below the buttons
    EXPECT_FALSE(FileExists(DatabasePath()));
    EXPECT_EQ(SavedAddress(), c.saved);
  }
}

// A SOURCE_DATE_EPOCH that is not a time the database holds: refused before
// anything is saved or converted, the dialog stays open and says why.
TEST_F(ConverterDialog, ARefusedSourceDateEpochRunsNothing) {
  _putenv_s("SOURCE_DATE_EPOCH", "4294967296");
  CConverterDlg dlg(*run_, *settings_, *env_);
  std::string statusLine;
  bool stillOpen = false;
  INT_PTR r = RunModalWith(dlg, [&] {
    HWND w = dlg.GetSafeHwnd();
    ShowWindow(w, SW_SHOW);
    SetDlgItemTextA(w, IDC_LIST_ADDRESS, "https://mw.test.example/typed.php");
    SendDlgItemMessageA(w, IDOK, BM_CLICK, 0, 0);
    stillOpen = IsWindowVisible(w) != 0;
    statusLine = Text(GetDlgItem(w, IDC_STATUS_LINE));
    PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  _putenv_s("SOURCE_DATE_EPOCH", "");
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_TRUE(stillOpen);
  EXPECT_NE(statusLine.find("SOURCE_DATE_EPOCH '4294967296' is not a number of seconds"), std::string::npos)
      << statusLine;
  EXPECT_FALSE(FileExists(DatabasePath()));
  EXPECT_EQ(SavedAddress(), "https://mw.test.example/saved.php");
}

// Height in pixels that the control's text needs at the control's width,
// drawn as a static control draws it.
int TextHeight(HWND control, const std::string& text, UINT format) {
  RECT rc;
  GetClientRect(control, &rc);
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rc, format | DT_CALCRECT | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return rc.bottom - rc.top;
}

// A failure's text up to the 511 characters of a status text, a 255-character
// address inside, is readable whole in the status field; the status line
// keeps to its one line above the progress bar.
TEST_F(ConverterDialog, AFailedRunsWholeTextFitsTheStatusField) {
  std::string address = "http://lists.test.example/";
  for (int i = 0; address.size() < 245; ++i) address += "season" + std::to_string(i) + "/";
  address.resize(246);
  address += "/bib12.txt";
  std::string error = "the list download failed: the request could not be made (The attempt to connect to "
                      "the server failed.); code -3, address " + address +
                      "; nothing was converted, any previous list is kept";
  while (error.size() < 511) error += " and more words of the reason";
  error.resize(511);
  CConverterDlg dlg(*run_, *settings_, *env_);
  INT_PTR r = RunModalWith(dlg, [&] {
    HWND w = dlg.GetSafeHwnd();
    dlg.ShowStatusText("GET URL FILE OPEN ERROR\nURL:" + address + "\n");
    dlg.ShowFailure(error);
    HWND field = GetDlgItem(w, IDC_STATUS_TEXT), line = GetDlgItem(w, IDC_STATUS_LINE);
    EXPECT_EQ(Text(field), error);
    EXPECT_EQ(Text(line), error);
    RECT rc;
    GetClientRect(field, &rc);
    EXPECT_LE(TextHeight(field, error, DT_CENTER | DT_WORDBREAK), rc.bottom - rc.top);
    EXPECT_TRUE(GetWindowLongA(line, GWL_STYLE) & SS_ENDELLIPSIS);  // drawn on one line
    PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  EXPECT_EQ(r, IDCANCEL);
}

// Every control lies inside the dialog and over no other, but for the group
// box around the address and the check box.
TEST_F(ConverterDialog, NoControlCoversAnother) {
  CConverterDlg dlg(*run_, *settings_, *env_);
  INT_PTR r = RunModalWith(dlg, [&] {
    HWND w = dlg.GetSafeHwnd();
    struct Control {
      HWND wnd;
      RECT rc;
      bool group;
    };
    std::vector<Control> controls;
    for (HWND c = GetWindow(w, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
      Control k{c, {}, (GetWindowLongA(c, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX &&
                           Text(c).find("frequency list file") != std::string::npos};
      GetWindowRect(c, &k.rc);
      MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&k.rc), 2);
      controls.push_back(k);
    }
    ASSERT_GE(controls.size(), 12u);
    RECT client;
    GetClientRect(w, &client);
    for (size_t i = 0; i < controls.size(); ++i) {
      const RECT& a = controls[i].rc;
      // The output label ends on the dialog's right edge: one pixel of rounding.
      EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= client.right + 1 && a.bottom <= client.bottom)
          << Text(controls[i].wnd);
      for (size_t j = i + 1; j < controls.size(); ++j) {
        const Control& g = controls[i].group ? controls[i] : controls[j];
        const RECT& other = controls[i].group ? controls[j].rc : controls[i].rc;
        if ((controls[i].group || controls[j].group) && other.left >= g.rc.left &&
            other.right <= g.rc.right && other.top >= g.rc.top && other.bottom <= g.rc.bottom)
          continue;  // inside the group box
        RECT both;
        EXPECT_FALSE(IntersectRect(&both, &a, &controls[j].rc))
            << "'" << Text(controls[i].wnd) << "' and '" << Text(controls[j].wnd) << "'";
      }
    }
    PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  EXPECT_EQ(r, IDCANCEL);
}

}  // namespace
}  // namespace zw::win32
