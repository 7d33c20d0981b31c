#include "shell/win32/converter_dlg.h"

#include <shellapi.h>
#include <commctrl.h>

#include <vector>

#include "common/strings.h"
#include "frqdb/run_time.h"
#include "shell/run_sequence.h"
#include "shell/win32/resource_ids.h"

namespace zw::win32 {

namespace {

constexpr LPARAM kProgressRange = 0x00C80000;  // low limit 0, high limit 200

std::string WindowText(HWND wnd) {
  int n = GetWindowTextLengthA(wnd);
  std::vector<char> buf(static_cast<size_t>(n) + 1, '\0');
  GetWindowTextA(wnd, buf.data(), n + 1);
  return buf.data();
}

// The resource holds the fixed start of the text; the address follows it.
void AppendText(HWND wnd, const std::string& suffix) {
  if (wnd != nullptr) SetWindowTextA(wnd, (WindowText(wnd) + suffix).c_str());
}

}  // namespace

DialogLinks LinksFor(const ProgramTraits& traits, const WebAddresses& web) {
  DialogLinks l;
  l.listSitePage = traits.listSitePage(web);
  if (traits.captionNamesListSite) l.captionSuffix = HostName(l.listSitePage);
  l.makerPage = web.Of(kMakerPageAddress);
  l.makerSiteText = HostName(l.makerPage) + " ";
  return l;
}

void OpenWebPage(HWND owner, const std::string& address) {
  ShellExecuteA(owner, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// ---- about box

CAboutDlg::CAboutDlg(const DialogLinks& links, HWND parent)
    : CDialog(IDD_ABOUTBOX, parent), links_(links) {}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  AppendText(GetDlgItem(IDC_MAKER_SITE), links_.makerSiteText);
  return TRUE;
}

bool CAboutDlg::OnCommand(int controlId, int notifyCode) {
  if (controlId == IDC_MAKER_SITE && notifyCode == BN_CLICKED) {
    OpenWebPage(m_hWnd, links_.makerPage);
    return true;
  }
  return false;
}

// ---- main dialog

CConverterDlg::CConverterDlg(RunState& run, Settings& settings, Env& env)
    : CDialog(IDD_CONVERTER_DIALOG),
      run_(run),
      settings_(settings),
      env_(env),
      m_listAddress(DefaultListUrl(*run.traits, run.web)),
      m_onlyNew(run.own->DialogCheckBox() != nullptr && *run.own->DialogCheckBox() ? 1 : 0),
      m_hIcon(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME))) {}

void CConverterDlg::DoDataExchange(const CDataExchange& dx) {
  DDX_Text(dx, IDC_LIST_ADDRESS, m_listAddress);
  DDX_Text(dx, IDC_STATUS_TEXT, m_statusText);
  if (run_.own->DialogCheckBox() != nullptr) DDX_Check(dx, IDC_ONLY_NEW, m_onlyNew);
}

BOOL CConverterDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_statusLine = GetDlgItem(IDC_STATUS_LINE);
  m_statusCtrl = GetDlgItem(IDC_STATUS_TEXT);

  char menuText[256] = {};
  LoadStringA(GetModuleHandleA(nullptr), IDS_ABOUTBOX, menuText, sizeof(menuText));
  HMENU sysMenu = GetSystemMenu(m_hWnd, FALSE);
  if (sysMenu != nullptr && menuText[0] != '\0') {
    AppendMenuA(sysMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(sysMenu, MF_STRING, IDM_ABOUTBOX, menuText);
  }

  // The list address from the settings file (default: the program's own), the
  // work directory and the configured web addresses.
  PrepareRun(run_, settings_);
  m_listAddress = run_.listUrl;
  UpdateData(false);
  // What the program says of its list at once (a list whose season has
  // ended) is on the status line (a refused SOURCE_DATE_EPOCH is said when
  // OK is pressed).
  RunTime now;
  std::string timeError;
  if (CurrentRunTime(env_, &now, &timeError)) {
    const std::string note = run_.own->StartNote(run_, now.now);
    if (!note.empty()) SetStatusLine(note);
  }
  run_.mainWindow = reinterpret_cast<uintptr_t>(m_hWnd);  // owner of a dial-up request
  links_ = LinksFor(*run_.traits, run_.web);
  AppendText(m_hWnd, links_.captionSuffix);
  AppendText(GetDlgItem(IDC_LIST_SITE), links_.listSitePage);
  AppendText(GetDlgItem(IDC_MAKER_SITE), links_.makerSiteText);

  m_progress = GetDlgItem(IDC_PROGRESS);
  SendMessageA(m_progress, PBM_SETRANGE, 0, kProgressRange);
  SendMessageA(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
  return TRUE;
}

int CConverterDlg::ShowStatusText(std::string_view text) {
  m_statusText = std::string(text);
  UpdateData(false);
  // Repaint at once, before any other message is handled.
  InvalidateRect(m_statusCtrl, nullptr, TRUE);
  UpdateWindow(m_statusCtrl);
  return 0;
}

int CConverterDlg::ShowStatusLine(std::string_view text, int addNewline) {
  char buf[512];
  size_t n = CopyBounded(buf, addNewline ? sizeof(buf) - 1 : sizeof(buf), text);
  if (addNewline) {
    buf[n++] = '\n';
    buf[n] = '\0';
  }
  return ShowStatusText(std::string_view(buf, n));
}

void CConverterDlg::SetStatusLine(std::string_view text) {
  SetWindowTextA(m_statusLine, std::string(text).c_str());
}

void CConverterDlg::SetProgress(int position) {
  SendMessageA(m_progress, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void CConverterDlg::OnOK() {
  if (RunUnderWay()) return;  // Enter while OK is disabled
  UpdateData(true);
  RunRequest request;
  request.url = m_listAddress;
  // The program's check box sets its run (the run thread reads it only
  // once it has started).
  if (bool* checked = run_.own->DialogCheckBox()) *checked = m_onlyNew != 0;
  run_.listUrl = m_listAddress;         // an emptied field is saved as empty
  std::string timeError;
  if (!CurrentRunTime(env_, &run_.time, &timeError)) {
    ShowFailure(timeError);
    return;
  }
  // OK stays disabled while the run lasts; the focus leaves it first, so
  // that the keyboard still reaches the dialog.
  HWND ok = GetDlgItem(IDOK);
  if (GetFocus() == ok)
    SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(IDC_LIST_ADDRESS)), TRUE);
  EnableWindow(ok, FALSE);
  closeAfterRun_ = false;
  background_ = std::make_unique<BackgroundRun>(m_hWnd, env_);
  background_->Start(
      [this, request](RunView& view) { return ExecuteRun(run_, request, settings_, view, env_); });
}

void CConverterDlg::OnCancel() {
  if (!RunUnderWay()) {
    CDialog::OnCancel();
    return;
  }
  closeAfterRun_ = true;
  background_->RequestStop();
}

bool CConverterDlg::OnAppMessage(UINT msg, WPARAM, LPARAM) {
  if (background_ == nullptr) return false;  // a message of a run already ended
  if (msg == BackgroundRun::kRefreshMessage) {
    ShowFromRun(background_->TakeShown());
    return true;
  }
  if (msg == BackgroundRun::kFinishedMessage) {
    RunEnded();
    return true;
  }
  return false;
}

void CConverterDlg::ShowFromRun(const BackgroundRun::Shown& shown) {
  if (shown.statusLine) SetStatusLine(*shown.statusLine);
  if (shown.statusText) ShowStatusText(*shown.statusText);
  if (shown.progress) SetProgress(*shown.progress);
}

void CConverterDlg::RunEnded() {
  ShowFromRun(background_->TakeShown());
  RunResult result = background_->Join();
  background_.reset();
  // A run that wrote its database closes the dialog, also when a stop came
  // too late. A failed run has posted nothing; the dialog stays open with
  // the error so that the user may correct the address and press OK again,
  // unless the user asked to close it.
  if (result.exitCode != kExitRunFailed) {
    EndDialog(IDOK);
    return;
  }
  if (closeAfterRun_) {
    EndDialog(IDCANCEL);
    return;
  }
  ShowFailure(result.error);
  EnableWindow(GetDlgItem(IDOK), TRUE);  // last: an enabled OK says the run is over
}

void CConverterDlg::ShowFailure(std::string_view error) {
  if (error.empty()) return;
  SetStatusLine(error);
  // The status line shows one line of it; the field below the buttons has
  // room for the whole text, which also says what the download reported.
  ShowStatusText(error);
}

bool CConverterDlg::OnCommand(int controlId, int notifyCode) {
  if (notifyCode != BN_CLICKED) return false;
  if (controlId == IDC_LIST_SITE) {
    OpenWebPage(m_hWnd, links_.listSitePage);
    return true;
  }
  if (controlId == IDC_MAKER_SITE) {
    OpenWebPage(m_hWnd, links_.makerPage);
    return true;
  }
  return false;
}

bool CConverterDlg::OnSysCommand(UINT id, LPARAM) {
  if ((id & 0xFFF0) != IDM_ABOUTBOX) return false;
  CAboutDlg about(links_, m_hWnd);
  about.DoModal();
  return true;
}

bool CConverterDlg::OnPaint() {
  if (!IsIconic(m_hWnd)) return false;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  SendMessageA(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  RECT rc;
  GetClientRect(m_hWnd, &rc);
  int x = (rc.right - rc.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
  int y = (rc.bottom - rc.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
  DrawIcon(dc, x, y, m_hIcon);
  EndPaint(m_hWnd, &ps);
  return true;
}

HICON CConverterDlg::OnQueryDragIcon() { return m_hIcon; }

}  // namespace zw::win32
