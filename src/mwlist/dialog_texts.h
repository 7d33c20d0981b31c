// Towerwise's dialog in the resource script (shell/win32/converter.rc): its
// texts, its height, the rows below the list address, and the only-new check
// box (the pool filter).
#define ZW_DLG_HEIGHT 201
#define ZW_DLG_CAPTION "Frequency List Converter for the MW List  see --->  "
#define ZW_OK_Y 116
#define ZW_STATUS_LINE_Y 94
#define ZW_PROGRESS_Y 106
#define ZW_STATUS_TEXT_Y 135
#define ZW_INPUT_LABEL "the  input  directory is: ....... Zandor Orbitune\\Data\\Skedwise\\InputList\\MWList.txt"
#define ZW_OUTPUT_LABEL "the output directory is: ....... Zandor Orbitune\\Data\\FrqData0D.bin"
#define ZW_GROUP_LABEL "this frequency list file is loaded from MF List Website and is converted to Orbitune FrqData0D"
#define ZW_GROUP_WIDTH 313
#define ZW_GROUP_HEIGHT 40
#define ZW_LIST_SITE_TEXT "MW List WebSite = "
#define ZW_ABOUT_CAPTION "About MW-Lsit Skedwise"
#define ZW_ABOUT_VERSION "MW List Skedwise Version 1.1"
#define ZW_ABOUT_MENU "&About MWList Frequency Converter..."
#define ZW_OWN_CONTROLS                                                                                    \
  AUTOCHECKBOX "save only the records that are not in zandors list -- so we write only the different records", \
      IDC_ONLY_NEW, 8, 74, 304, 10
