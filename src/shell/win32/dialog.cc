/*
 * Runs modal dialogs on the Win32 dialog manager and moves values between members and controls.
 * DoModal hands the object's address to the window procedure, which stores it in the window at
 * WM_INITDIALOG and then routes messages through Dispatch to the virtual handlers. Opening copies
 * members to controls; OK copies them back before closing, Cancel does not.
 */
#include "shell/win32/dialog.h"

#include <vector>

namespace zw::win32 {

void DDX_Text(const CDataExchange& dx, int controlId, std::string& value) {
  HWND control = ::GetDlgItem(dx.dialog, controlId);
  if (control == nullptr) return;
  if (dx.saveAndValidate) {
    int n = GetWindowTextLengthA(control);
    // One extra char for the terminator, which GetWindowTextA counts in its limit: "abc" gives n =
    // 3 and a buffer of 4.
    std::vector<char> buf(static_cast<size_t>(n) + 1, '\0');
    GetWindowTextA(control, buf.data(), n + 1);
    value = buf.data();
  } else {
    SetWindowTextA(control, value.c_str());
  }
}

// Any nonzero value ticks the box, so 5 reads back as 1; an indeterminate box reads as 0.
void DDX_Check(const CDataExchange& dx, int controlId, int& value) {
  HWND control = ::GetDlgItem(dx.dialog, controlId);
  if (control == nullptr) return;
  if (dx.saveAndValidate)
    value = SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
  else
    SendMessageA(control, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

CDialog::CDialog(int templateId, HWND parent) : m_parent(parent), templateId_(templateId) {}

INT_PTR CDialog::DoModal() {
  return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId_), m_parent,
                         &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
}

void CDialog::UpdateData(bool saveAndValidate) {
  DoDataExchange(CDataExchange{m_hWnd, saveAndValidate});
}

BOOL CDialog::OnInitDialog() {
  UpdateData(false);
  return TRUE;
}

void CDialog::OnOK() {
  UpdateData(true);
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

bool CDialog::OnCommand(int, int) { return false; }
bool CDialog::OnSysCommand(UINT, LPARAM) { return false; }
bool CDialog::OnPaint() { return false; }
HICON CDialog::OnQueryDragIcon() { return nullptr; }
bool CDialog::OnAppMessage(UINT, WPARAM, LPARAM) { return false; }

INT_PTR CALLBACK CDialog::DialogProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  CDialog* self;
  if (msg == WM_INITDIALOG) {
    self = reinterpret_cast<CDialog*>(lp);
    // Set before Dispatch, because OnInitDialog reaches the controls through m_hWnd.
    self->m_hWnd = wnd;
    SetWindowLongPtrA(wnd, DWLP_USER, lp);
  } else {
    self = reinterpret_cast<CDialog*>(GetWindowLongPtrA(wnd, DWLP_USER));
  }
  if (self == nullptr) return FALSE;  // messages before WM_INITDIALOG
  INT_PTR r = self->Dispatch(msg, wp, lp);
  // The window's last message: the pointer and handle are dropped only after Dispatch has used
  // them.
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrA(wnd, DWLP_USER, 0);
    self->m_hWnd = nullptr;
  }
  return r;
}

// The return value follows the dialog-procedure rules: TRUE when handled,
// except WM_INITDIALOG (focus) and WM_QUERYDRAGICON (the icon itself).
INT_PTR CDialog::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_COMMAND: {
      // Enter and Escape arrive here too, with a zero high word, which equals BN_CLICKED.
      int id = LOWORD(wp), code = HIWORD(wp);
      if (id == IDOK && code == BN_CLICKED) {
        OnOK();
        return TRUE;
      }
      if (id == IDCANCEL && code == BN_CLICKED) {
        OnCancel();
        return TRUE;
      }
      return OnCommand(id, code) ? TRUE : FALSE;
    }
    case WM_SYSCOMMAND:
      return OnSysCommand(static_cast<UINT>(wp), lp) ? TRUE : FALSE;
    case WM_PAINT:
      return OnPaint() ? TRUE : FALSE;
    case WM_QUERYDRAGICON:
      return reinterpret_cast<INT_PTR>(OnQueryDragIcon());
    default:
      // Registered messages, from 0xC000 up, also pass this test, as WM_APP is 0x8000.
      return msg >= WM_APP && OnAppMessage(msg, wp, lp) ? TRUE : FALSE;
  }
}

int RunApplication(CWinApp& app, HINSTANCE instance, const char* commandLine) {
  app.m_hInstance = instance;
  // A std::string cannot be built from a null pointer.
  app.m_lpCmdLine = commandLine != nullptr ? commandLine : "";
  app.InitInstance();
  return 0;
}

}  // namespace zw::win32
