// A thin dialog layer over the Win32 dialog manager: an application object
// with its start-up, modal dialogs from dialog resources with virtual
// handlers, and the exchange of member values with the dialog's controls.
#pragma once

#include <windows.h>

#include <string>

namespace zw::win32 {

/// One direction of the exchange between a dialog's members and its controls.
struct CDataExchange {
  HWND dialog;
  bool saveAndValidate;  // true: controls -> members; false: members -> controls
};

/// Edit or static control text <-> text member.
void DDX_Text(const CDataExchange& dx, int controlId, std::string& value);
/// Check box <-> int member (0 cleared, 1 ticked).
void DDX_Check(const CDataExchange& dx, int controlId, int& value);

/// A modal dialog built from a dialog resource of the program's module.
class CDialog {
 public:
  explicit CDialog(int templateId, HWND parent = nullptr);
  virtual ~CDialog() = default;
  CDialog(const CDialog&) = delete;
  CDialog& operator=(const CDialog&) = delete;

  /// Shows the dialog and runs its message loop until EndDialog; returns the
  /// value given to EndDialog, or -1 when the dialog cannot be created.
  INT_PTR DoModal();

  /// The dialog's window; null before OnInitDialog and after it has closed.
  HWND GetSafeHwnd() const { return m_hWnd; }
  HWND GetDlgItem(int controlId) const { return ::GetDlgItem(m_hWnd, controlId); }
  void EndDialog(INT_PTR result) { ::EndDialog(m_hWnd, result); }

  /// Runs DoDataExchange in the given direction.
  void UpdateData(bool saveAndValidate = true);

 protected:
  /// After the controls exist: copies the members to the controls. Return
  /// true to leave the focus to the dialog manager.
  virtual BOOL OnInitDialog();
  virtual void DoDataExchange(const CDataExchange&) {}
  /// OK button or Enter: copies the controls to the members and closes.
  virtual void OnOK();
  /// Escape, the system menu's close or a Cancel button: closes.
  virtual void OnCancel();
  /// Any other command of a control; false leaves it to the default handling.
  virtual bool OnCommand(int controlId, int notifyCode);
  /// System-menu commands; false leaves them to the default handling.
  virtual bool OnSysCommand(UINT id, LPARAM param);
  /// WM_PAINT; false leaves it to the default painting.
  virtual bool OnPaint();
  /// The icon dragged while the dialog is minimised; null for the default.
  virtual HICON OnQueryDragIcon();
  /// The program's own messages (WM_APP and above); false when not handled.
  virtual bool OnAppMessage(UINT msg, WPARAM wp, LPARAM lp);

  HWND m_hWnd = nullptr;
  HWND m_parent;

 private:
  static INT_PTR CALLBACK DialogProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
  INT_PTR Dispatch(UINT msg, WPARAM wp, LPARAM lp);

  int templateId_;
};

/// The application object: one per program, started by RunApplication.
class CWinApp {
 public:
  virtual ~CWinApp() = default;
  /// The whole program; the return value is not used to start a message loop.
  virtual BOOL InitInstance() = 0;

  HINSTANCE m_hInstance = nullptr;
  /// The command line without the program name.
  std::string m_lpCmdLine;
  /// The main dialog while it runs.
  CDialog* m_pMainWnd = nullptr;
};

/// Program entry: fills the application's instance and command line, runs
/// InitInstance and returns the process exit code (0).
int RunApplication(CWinApp& app, HINSTANCE instance, const char* commandLine);

}  // namespace zw::win32
