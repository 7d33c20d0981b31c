// Resource and control ids of the converter dialogs, shared by the resource
// script and the dialog code. Plain #defines: the resource compiler reads them.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_CONVERTER_DIALOG 102
#define IDR_MAINFRAME 128

#define IDM_ABOUTBOX 16  // system-menu entry; ids 16..31 all open the about box

#define IDC_PROGRESS 1000
#define IDC_ONLY_NEW 1001
#define IDC_LIST_ADDRESS 1003
#define IDC_STATUS_TEXT 1004
#define IDC_LIST_SITE 1005
#define IDC_STATUS_LINE 1006
#define IDC_MAKER_SITE 1077

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
