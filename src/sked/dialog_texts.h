// Skedwise's dialog in the resource script (shell/win32/converter.rc): its
// texts, its height and the rows below the list address.
#define ZW_DLG_HEIGHT 192
#define ZW_DLG_CAPTION "Orbitune YSKE Frequency List Converter "
#define ZW_OK_Y 102
#define ZW_STATUS_LINE_Y 80
#define ZW_PROGRESS_Y 92
#define ZW_STATUS_TEXT_Y 124
#define ZW_INPUT_LABEL "the  input  directory is: ....... Zandor Orbitune\\Data\\Skedwise\\InputList\\bib12.txt "
#define ZW_OUTPUT_LABEL "the output directory is: ....... Zandor Orbitune\\Data\\FrqData0C.bin"
#define ZW_GROUP_LABEL "this frequency list file is loaded from YSKE's Website and is converted to Orbitune FrqData0C"
#define ZW_GROUP_WIDTH 312
#define ZW_GROUP_HEIGHT 26
#define ZW_LIST_SITE_TEXT "YSKE WebSite = "
#define ZW_ABOUT_CAPTION "About YSKE Skedwise"
#define ZW_ABOUT_VERSION "YSKE Skedwise Version 1.0"
#define ZW_ABOUT_MENU "&About  YSEK Frequency Converter..."
// No controls of its own.
#define ZW_OWN_CONTROLS
