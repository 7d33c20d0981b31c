// Acts as the host: prepares an installation, names it in the registry,
// starts each converter with its own window on the command line, works the
// converter's dialog through its controls and waits for the completion message.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "download/testing/list_server.h"
#include "shell/win32/resource_ids.h"
#include "testing/test_util.h"

namespace {

using zw::testing::ListSite;
using zw::testing::ReadFile;
using zw::testing::TempDir;
using zw::testing::WriteFile;

constexpr UINT kCompletion = 8556;
const char kUserKey[] = "Software\\Zandor\\Orbitune 1.0";

struct Posted {
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Posted> g_posted;

LRESULT CALLBACK HostProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kCompletion) {
    g_posted.push_back({wp, lp});
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

void Pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

void PumpFor(DWORD ms) {
  DWORD end = GetTickCount() + ms;
  while (static_cast<int>(end - GetTickCount()) > 0) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Pump();
  }
}

std::string Text(HWND w) {
  char buf[1024] = {};
  SendMessageTimeoutA(w, WM_GETTEXT, sizeof(buf), reinterpret_cast<LPARAM>(buf), SMTO_NORMAL,
                      10000, nullptr);
  return buf;
}

// AccessDir under the current user names the prepared installation while the
// test runs; the earlier value (or its absence) comes back afterwards.
class AccessDirOverride {
 public:
  explicit AccessDirOverride(const std::string& dir) {
    HKEY k;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kUserKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                        &k, nullptr) != ERROR_SUCCESS)
      return;
    char buf[512];
    DWORD size = sizeof(buf), type = 0;
    if (RegQueryValueExA(k, "AccessDir", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) ==
        ERROR_SUCCESS) {
      had_ = true;
      type_ = type;
      old_.assign(buf, size);
    }
    RegSetValueExA(k, "AccessDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(dir.c_str()),
                   static_cast<DWORD>(dir.size() + 1));
    RegCloseKey(k);
  }
  ~AccessDirOverride() {
    HKEY k;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kUserKey, 0, KEY_WRITE, &k) != ERROR_SUCCESS) return;
    if (had_)
      RegSetValueExA(k, "AccessDir", 0, type_, reinterpret_cast<const BYTE*>(old_.data()),
                     static_cast<DWORD>(old_.size()));
    else
      RegDeleteValueA(k, "AccessDir");
    RegCloseKey(k);
  }

 private:
  bool had_ = false;
  DWORD type_ = REG_SZ;
  std::string old_;
};

// One converter process started by the host.
class Converter {
 public:
  Converter(const char* exe, const std::string& arguments) {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path = (std::filesystem::path(self).parent_path() / exe).string();
    std::string line = "\"" + path + "\" " + arguments;
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    started_ = CreateProcessA(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &si, &pi_) != 0;
  }
  ~Converter() {
    if (!started_) return;
    if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi_.hProcess, 9);
    CloseHandle(pi_.hProcess);
    CloseHandle(pi_.hThread);
  }

  bool started() const { return started_; }
  bool running() const { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }

  // The converter's visible dialog, or null after the time-out.
  HWND WaitForDialog(DWORD ms = 30000) {
    DWORD end = GetTickCount() + ms;
    while (static_cast<int>(end - GetTickCount()) > 0 && running()) {
      struct Search {
        DWORD pid;
        HWND found;
      } s{pi_.dwProcessId, nullptr};
      EnumWindows(
          [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            char cls[32] = {};
            GetClassNameA(w, cls, sizeof(cls));
            if (pid == s->pid && std::string(cls) == "#32770" && IsWindowVisible(w) &&
                GetDlgItem(w, IDC_LIST_ADDRESS) != nullptr) {
              s->found = w;
              return FALSE;
            }
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&s));
      if (s.found != nullptr) return s.found;
      PumpFor(50);
    }
    return nullptr;
  }

  // Waits for the process to end while the host keeps taking its messages.
  bool WaitForExit(DWORD ms = 60000) {
    DWORD end = GetTickCount() + ms;
    while (static_cast<int>(end - GetTickCount()) > 0) {
      DWORD r = MsgWaitForMultipleObjects(1, &pi_.hProcess, FALSE, 50, QS_ALLINPUT);
      Pump();
      // A converter's posts are queued before it ends: the pump above has
      // taken them.
      if (r == WAIT_OBJECT_0) return true;
    }
    return false;
  }

 private:
  bool started_ = false;
  PROCESS_INFORMATION pi_ = {};
};

// Presses a button of the converter's dialog; returns when its handler has run.
void Click(HWND dialog, int id) {
  DWORD_PTR r;
  SendMessageTimeoutA(GetDlgItem(dialog, id), BM_CLICK, 0, 0, SMTO_NORMAL, 180000, &r);
}

// OK is disabled while a run lasts: waits until it is enabled again (the run
// failed and the dialog stays) or the dialog has gone.
bool WaitForRunEnd(HWND dialog, DWORD ms = 60000) {
  DWORD end = GetTickCount() + ms;
  while (static_cast<int>(end - GetTickCount()) > 0) {
    if (!IsWindow(dialog) || IsWindowEnabled(GetDlgItem(dialog, IDOK))) return true;
    PumpFor(20);
  }
  return false;
}

void SetEdit(HWND dialog, const std::string& text) {
  DWORD_PTR r;
  SendMessageTimeoutA(GetDlgItem(dialog, IDC_LIST_ADDRESS), WM_SETTEXT, 0,
                      reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL, 10000, &r);
}

int ButtonState(HWND dialog, int id) {
  DWORD_PTR r = 0;
  SendMessageTimeoutA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0, SMTO_NORMAL, 10000, &r);
  return static_cast<int>(r);
}

std::string IniValue(const std::string& ini, const char* key) {
  char buf[512] = {};
  GetPrivateProfileStringA("URL", key, "", buf, sizeof(buf), ini.c_str());
  return buf;
}

class HostHandoff : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ZwTestHost";
    RegisterClassA(&wc);
    host_ = CreateWindowA("ZwTestHost", "host", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                          wc.hInstance, nullptr);
    ASSERT_NE(host_, nullptr);
    g_posted.clear();
    // One station: a list without any is refused.
    WriteFile(dir_.Sub("Data/Skedwise/InputList/MWList.txt"),
              "    9990600-1800     67D  DLF Mainflingen                         de     200.5\r\n");
    registry_ = std::make_unique<AccessDirOverride>(dir_.path());
  }
  void TearDown() override {
    registry_.reset();
    DestroyWindow(host_);
  }

  // The installation becomes a copy of the sample one.
  void UseSampleInstallation() {
    std::filesystem::copy(ZW_SAMPLE_INSTALL_DIR, dir_.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  }

  std::string HostArgument() const {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "QUIT_HWND:%08X",
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(host_)));
    return buf;
  }

  TempDir dir_;
  HWND host_ = nullptr;
  std::unique_ptr<AccessDirOverride> registry_;
};

// The sample installation: the medium-wave list, the host's pool and the
// reference data; the pool holds some of the list's stations.
TEST_F(HostHandoff, TowerwiseConvertsTheSampleWithAndWithoutThePool) {
  UseSampleInstallation();
  const std::string db = dir_.Sub("Data/FrqData0D.bin");
  const std::string address = "https://mw.handoff.example/list-4711.php";

  struct Run {
    bool clearBox;
    LPARAM count = 0;
  } runs[] = {{false}, {true}};
  for (Run& run : runs) {
    SCOPED_TRACE(run.clearBox ? "box cleared" : "box ticked");
    g_posted.clear();
    Converter conv("towerwise.exe", HostArgument());
    ASSERT_TRUE(conv.started());
    HWND dlg = conv.WaitForDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(ButtonState(dlg, IDC_ONLY_NEW), BST_CHECKED);  // ticked at every start
    if (run.clearBox) {
      // The address entered at the first run comes back from the settings file.
      EXPECT_EQ(Text(GetDlgItem(dlg, IDC_LIST_ADDRESS)), address);
      Click(dlg, IDC_ONLY_NEW);
      ASSERT_EQ(ButtonState(dlg, IDC_ONLY_NEW), BST_UNCHECKED);
    } else {
      EXPECT_NE(Text(GetDlgItem(dlg, IDC_LIST_ADDRESS)), address);
      SetEdit(dlg, address);
    }
    Click(dlg, IDOK);
    ASSERT_TRUE(conv.WaitForExit());  // a finished run closes the dialog and ends

    ASSERT_EQ(g_posted.size(), 1u);
    EXPECT_EQ(g_posted[0].wParam, 13u);
    run.count = g_posted[0].lParam;
    ASSERT_TRUE(std::filesystem::exists(db));
    EXPECT_EQ(std::filesystem::file_size(db), 348u * (static_cast<uintmax_t>(run.count) + 1));
    EXPECT_EQ(IniValue(dir_.Sub("Towerwise.ini"), "MWList"), address);
  }
  EXPECT_GT(runs[0].count, 0);
  EXPECT_LT(runs[0].count, runs[1].count);  // the pool's stations are left out
}

TEST_F(HostHandoff, TowerwiseWithTheBoxClearedIgnoresAGarbagePool) {
  for (int i = 0; i < 10; ++i) {
    char name[32];
    std::snprintf(name, sizeof(name), "Data/FrqData%02d.dat", i);
    WriteFile(dir_.Sub(name), std::string(1000, '\xA5'));  // not whole records
  }
  Converter conv("towerwise.exe", HostArgument());
  HWND dlg = conv.WaitForDialog();
  ASSERT_NE(dlg, nullptr);
  Click(dlg, IDC_ONLY_NEW);
  Click(dlg, IDOK);
  ASSERT_TRUE(conv.WaitForExit());
  ASSERT_EQ(g_posted.size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(dir_.Sub("Data/FrqData0D.bin")),
            348u * (static_cast<uintmax_t>(g_posted[0].lParam) + 1));
}

// The list comes from a local server: the sample schedule list cut to its
// head and a few stations, so that the database shows it came from the download.
TEST_F(HostHandoff, SkedwiseDownloadsAndConvertsTheList) {
  UseSampleInstallation();
  const std::string sample =
      ReadFile(std::string(ZW_SAMPLE_INSTALL_DIR) + "/Data/Skedwise/InputList/YSKElist.txt");
  const int kStations = 10;
  size_t end = 0;
  for (int line = 0; line < 5 + kStations; ++line) end = sample.find('\n', end) + 1;
  ASSERT_GT(end, 0u);
  const std::string served = sample.substr(0, end);
  ASSERT_EQ(served.compare(0, 4, "YSKE"), 0);

  ListSite server;
  ASSERT_EQ(server.error(), "");
  WriteFile(server.File("/ndxc/is/bib12.txt"), served);
  const std::string address = server.Url("/ndxc/is/bib12.txt");
  const std::string list = dir_.Sub("Data/Skedwise/InputList/YSKElist.txt");
  std::filesystem::remove(list);

  Converter conv("skedwise.exe", HostArgument());
  ASSERT_TRUE(conv.started());
  HWND dlg = conv.WaitForDialog();
  ASSERT_NE(dlg, nullptr);
  SetEdit(dlg, address);
  Click(dlg, IDOK);
  ASSERT_TRUE(conv.WaitForExit());

  EXPECT_EQ(server.CountRequests("/ndxc/is/bib12.txt"), 1);
  ASSERT_EQ(g_posted.size(), 1u);
  EXPECT_EQ(g_posted[0].wParam, 13u);
  const LPARAM count = g_posted[0].lParam;
  EXPECT_GT(count, 0);
  EXPECT_LE(count, kStations);  // from the served list, not the sample's whole one
  const std::string db = dir_.Sub("Data/FrqData0C.bin");
  ASSERT_TRUE(std::filesystem::exists(db));
  EXPECT_EQ(std::filesystem::file_size(db), 348u * (static_cast<uintmax_t>(count) + 1));
  EXPECT_EQ(ReadFile(list), served);
  EXPECT_EQ(IniValue(dir_.Sub("Skedwise.ini"), "YSKElist"), address);
}

TEST_F(HostHandoff, SkedwiseFailedDownloadKeepsTheDialogAndTheOldDatabase) {
  const std::string db = dir_.Sub("Data/FrqData0C.bin");
  const std::string old = "the previous database";
  WriteFile(db, old);
  Converter conv("skedwise.exe", HostArgument());
  HWND dlg = conv.WaitForDialog();
  ASSERT_NE(dlg, nullptr);
  const std::string initialLine = Text(GetDlgItem(dlg, IDC_STATUS_LINE));
  const std::string address = "http://127.0.0.1:1/ndxc/is/bib12.txt";  // nothing listens there
  SetEdit(dlg, address);
  Click(dlg, IDOK);
  ASSERT_TRUE(WaitForRunEnd(dlg));
  Pump();  // a post of the run's would be queued by now

  EXPECT_TRUE(conv.running());
  EXPECT_TRUE(IsWindowVisible(dlg));
  std::string shown = Text(GetDlgItem(dlg, IDC_STATUS_LINE)) + Text(GetDlgItem(dlg, IDC_STATUS_TEXT));
  EXPECT_NE(Text(GetDlgItem(dlg, IDC_STATUS_LINE)), initialLine);
  EXPECT_FALSE(shown.empty());
  EXPECT_TRUE(g_posted.empty());
  EXPECT_EQ(ReadFile(db), old);
  EXPECT_EQ(IniValue(dir_.Sub("Skedwise.ini"), "YSKElist"), address);

  // The user gives up: Escape ends the program, still without a message.
  PostMessageA(GetDlgItem(dlg, IDC_LIST_ADDRESS), WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(conv.WaitForExit());
  EXPECT_TRUE(g_posted.empty());
  EXPECT_EQ(ReadFile(db), old);
}

TEST_F(HostHandoff, ClosingWithoutOkRunsNothing) {
  struct Way {
    const char* name;
    void (*close)(HWND dlg);
  } ways[] = {
      {"escape", [](HWND d) { PostMessageA(GetDlgItem(d, IDC_LIST_ADDRESS), WM_KEYDOWN, VK_ESCAPE, 0); }},
      {"system menu", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  for (const char* exe : {"towerwise.exe", "skedwise.exe"}) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(exe) + " " + way.name);
      g_posted.clear();
      Converter conv(exe, HostArgument());
      HWND dlg = conv.WaitForDialog();
      ASSERT_NE(dlg, nullptr);
      way.close(dlg);
      ASSERT_TRUE(conv.WaitForExit());
      EXPECT_TRUE(g_posted.empty());
      EXPECT_FALSE(std::filesystem::exists(dir_.Sub("Data/FrqData0D.bin")));
      EXPECT_FALSE(std::filesystem::exists(dir_.Sub("Data/FrqData0C.bin")));
      EXPECT_FALSE(std::filesystem::exists(dir_.Sub("Towerwise.ini")));
      EXPECT_FALSE(std::filesystem::exists(dir_.Sub("Skedwise.ini")));
    }
  }
}

TEST_F(HostHandoff, KeywordAfterAnotherArgumentNamesNoHost) {
  Converter conv("towerwise.exe", "--from-host " + HostArgument());
  HWND dlg = conv.WaitForDialog();
  ASSERT_NE(dlg, nullptr);
  Click(dlg, IDOK);
  ASSERT_TRUE(conv.WaitForExit());
  EXPECT_TRUE(std::filesystem::exists(dir_.Sub("Data/FrqData0D.bin")));  // the run itself happened
  EXPECT_TRUE(g_posted.empty());
}

// Files in folder whose names start with prefix (temporary files of a run).
int CountFiles(const std::string& folder, const std::string& prefix) {
  int n = 0;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
  return n;
}

// The dialog's thread takes its messages while the run works on: answered
// within a second each, every time it is asked while the list trickles in.
bool Answers(HWND w) {
  DWORD_PTR r = 0;
  return SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &r) != 0;
}

const char kDownloadStep[] = "download YSKE's Frq-List File \"YSKElist.txt\"";

// The list trickles in for several seconds. Meanwhile the dialog answers,
// moves, shows the download's step and progress, and keeps OK disabled; then
// the run completes as ever.
TEST_F(HostHandoff, SkedwiseDialogAnswersWhileTheListTrickles) {
  UseSampleInstallation();
  const std::string sample =
      ReadFile(std::string(ZW_SAMPLE_INSTALL_DIR) + "/Data/Skedwise/InputList/YSKElist.txt");
  size_t end = 0;
  for (int line = 0; line < 45; ++line) end = sample.find('\n', end) + 1;
  const std::string served = sample.substr(0, end);  // several reads of the download
  ListSite server;
  ASSERT_EQ(server.error(), "");
  WriteFile(server.File("/ndxc/is/bib12.txt"), served);
  // About 60 pieces, 100 ms apart.
  const std::string address =
      server.Url("/ndxc/is/bib12.txt?trickle=100&piece=" + std::to_string(served.size() / 60 + 1));

  Converter conv("skedwise.exe", HostArgument());
  HWND dlg = conv.WaitForDialog();
  ASSERT_NE(dlg, nullptr);
  SetEdit(dlg, address);
  HWND ok = GetDlgItem(dlg, IDOK);
  PostMessageA(ok, BM_CLICK, 0, 0);  // no waiting for the click's handler
  DWORD until = GetTickCount() + 10000;
  while (IsWindowEnabled(ok) && static_cast<int>(until - GetTickCount()) > 0) PumpFor(20);
  ASSERT_FALSE(IsWindowEnabled(ok)) << "OK is not disabled by the run";

  RECT before;
  GetWindowRect(dlg, &before);
  SetWindowPos(dlg, nullptr, before.left + 17, before.top + 9, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
  int asked = 0, answered = 0;
  bool moved = false, stepShown = false;
  std::vector<LRESULT> positions;
  while (conv.running() && IsWindowVisible(dlg) && !IsWindowEnabled(ok) && asked < 200) {
    if (!Answers(dlg)) {
      // The run has ended and closed the dialog (hidden at once, gone with the process).
      if (!IsWindowVisible(dlg) || !conv.running()) break;
      ADD_FAILURE() << "no answer to message " << asked << " during the run";
    } else {
      ++answered;
    }
    ++asked;
    RECT now;
    GetWindowRect(dlg, &now);
    moved = moved || (now.left == before.left + 17 && now.top == before.top + 9);
    stepShown = stepShown || Text(GetDlgItem(dlg, IDC_STATUS_LINE)) == kDownloadStep;
    DWORD_PTR pos = 0;
    if (SendMessageTimeoutA(GetDlgItem(dlg, IDC_PROGRESS), PBM_GETPOS, 0, 0, SMTO_NORMAL, 1000, &pos) &&
        (positions.empty() || positions.back() != static_cast<LRESULT>(pos)))
      positions.push_back(static_cast<LRESULT>(pos));
    PumpFor(100);
  }
  EXPECT_GE(asked, 10);  // the run lasted
  EXPECT_EQ(answered, asked);
  EXPECT_TRUE(moved);
  EXPECT_TRUE(stepShown);
  std::string seen;
  for (LRESULT p : positions) seen += " " + std::to_string(p);
  EXPECT_GE(positions.size(), 3u) << "the progress bar did not move during the download:" << seen << " of "
                                  << served.size() << " bytes";

  ASSERT_TRUE(conv.WaitForExit());
  ASSERT_EQ(g_posted.size(), 1u);
  EXPECT_EQ(ReadFile(dir_.Sub("Data/Skedwise/InputList/YSKElist.txt")), served);
  EXPECT_EQ(std::filesystem::file_size(dir_.Sub("Data/FrqData0C.bin")),
            348u * (static_cast<uintmax_t>(g_posted[0].lParam) + 1));
}

// Escape or the close box while the list trickles in: the download ends, its
// temporary file goes, the old list and database stay, the host hears
// nothing, and the dialog closes.
TEST_F(HostHandoff, SkedwiseClosedDuringTheDownloadStopsAndKeepsTheOldFiles) {
  struct Way {
    const char* name;
    void (*close)(HWND dlg);
  } ways[] = {
      {"escape", [](HWND d) { PostMessageA(GetDlgItem(d, IDC_LIST_ADDRESS), WM_KEYDOWN, VK_ESCAPE, 0); }},
      {"close box", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  const std::string db = dir_.Sub("Data/FrqData0C.bin");
  const std::string inputList = dir_.Sub("Data/Skedwise/InputList");
  const std::string list = inputList + "/YSKElist.txt";
  const std::string oldList = "the previous list\r\n", oldDatabase = "the previous database";
  ListSite server;
  ASSERT_EQ(server.error(), "");
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    g_posted.clear();
    WriteFile(db, oldDatabase);
    WriteFile(list, oldList);
    // 100 kB at 640 bytes a second: minutes, were it not stopped.
    const std::string target = std::string("/slow/") + (way.name[0] == 'e' ? "a" : "b") + "/bib12.txt";
    Converter conv("skedwise.exe", HostArgument());
    HWND dlg = conv.WaitForDialog();
    ASSERT_NE(dlg, nullptr);
    SetEdit(dlg, server.Url(target + "?size=100000&trickle=100&piece=64"));
    Click(dlg, IDOK);
    // The body has begun to arrive: its temporary file is there.
    DWORD until = GetTickCount() + 20000;
    while (CountFiles(inputList, "YSKElist.txt.tmp") == 0 && static_cast<int>(until - GetTickCount()) > 0)
      PumpFor(50);
    ASSERT_EQ(CountFiles(inputList, "YSKElist.txt.tmp"), 1);
    PumpFor(500);
    ASSERT_TRUE(conv.running());

    way.close(dlg);
    ASSERT_TRUE(conv.WaitForExit(20000)) << "the dialog did not close";
    EXPECT_TRUE(g_posted.empty());
    EXPECT_EQ(ReadFile(db), oldDatabase);
    EXPECT_EQ(ReadFile(list), oldList);
    EXPECT_EQ(CountFiles(inputList, "YSKElist.txt.tmp"), 0);
    EXPECT_EQ(CountFiles(dir_.Sub("Data"), "FrqData0C.bin.tmp"), 0);
    EXPECT_EQ(server.CountRequests(target), 1);  // no further attempt
  }
}

}  // namespace
