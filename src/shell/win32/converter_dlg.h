// The converter's main dialog (dialog resource 102) and its about box
// (resource 100). One body of code for both programs: what differs lies in the
// program's resource script and in ProgramTraits.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/program.h"
#include "app/run_view.h"
#include "os/env.h"
#include "run/run_state.h"
#include "shell/win32/background_run.h"
#include "shell/win32/dialog.h"

namespace zw::win32 {

/// The parts of the dialogs' texts that come from the configured addresses.
struct DialogLinks {
  std::string captionSuffix;  // after the main dialog's caption from the resource
  std::string listSitePage;   // opened by button 1005, and shown after its text
  std::string makerPage;      // opened by button 1077 (main dialog and about box)
  std::string makerSiteText;  // after button 1077's text
};

DialogLinks LinksFor(const ProgramTraits& traits, const WebAddresses& web);

/// Opens a web page with the system's default handler, shown normally; the
/// result is ignored.
void OpenWebPage(HWND owner, const std::string& address);

class CAboutDlg : public CDialog {
 public:
  CAboutDlg(const DialogLinks& links, HWND parent);

 protected:
  BOOL OnInitDialog() override;
  bool OnCommand(int controlId, int notifyCode) override;

 private:
  const DialogLinks& links_;
};

class CConverterDlg : public CDialog {
 public:
  /// run: the start-up values (installDir, settingsPath, hostWindow); the
  /// dialog fills in the rest when it opens and when OK is pressed.
  CConverterDlg(RunState& run, Settings& settings, Env& env);

  /// True from OK until the run on its own thread has ended. Meanwhile the
  /// run owns run, settings and env, and OK is disabled.
  bool RunUnderWay() const { return background_ != nullptr; }

  /// Shows text in the status text field (control 1004) at once; returns 0.
  int ShowStatusText(std::string_view text);
  /// ShowStatusText of text, with "\n" appended when addNewline is not 0.
  int ShowStatusLine(std::string_view text, int addNewline);
  /// The step text above the progress bar (control 1006).
  void SetStatusLine(std::string_view text);
  /// Progress position, 0..200.
  void SetProgress(int position);
  /// A failed run's error: on the status line (one line of it) and whole in
  /// the status field, in place of what the run showed there.
  void ShowFailure(std::string_view error);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(const CDataExchange& dx) override;
  /// Starts the run on its own thread.
  void OnOK() override;
  /// Closes; during a run it asks the run to stop, and the dialog closes
  /// once the run has ended.
  void OnCancel() override;
  /// What the run shows, and its end.
  bool OnAppMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  bool OnCommand(int controlId, int notifyCode) override;
  bool OnSysCommand(UINT id, LPARAM param) override;
  bool OnPaint() override;
  HICON OnQueryDragIcon() override;

 private:
  RunState& run_;
  Settings& settings_;
  Env& env_;
  DialogLinks links_;

  HWND m_statusLine = nullptr;  // control 1006
  HWND m_statusCtrl = nullptr;  // control 1004
  HWND m_progress = nullptr;    // control 1000
  std::string m_listAddress;    // edit 1003
  std::string m_statusText;     // control 1004
  int m_onlyNew = 0;            // check box 1001, where the program has it
  HICON m_hIcon;

  void ShowFromRun(const BackgroundRun::Shown& shown);
  void RunEnded();

  std::unique_ptr<BackgroundRun> background_;  // while a run is under way
  bool closeAfterRun_ = false;                 // Escape or the close box during the run
};

}  // namespace zw::win32
