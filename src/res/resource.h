#pragma once
// Identifiers of the program's resources, shared by the .rc file and the code.
#define IDI_DUSKTENDER 1

// Menu bars.
#define IDR_MAIN_MENU 100
#define IDR_LOG_MENU 101

// The main window's menu items. The numbers are fixed: the end-to-end
// scenarios post them.
#define IDM_SCREEN_SAVER_OFF 200
#define IDM_AUTO_END 201
#define IDM_CUSTOM_TASK_1 202  // the nine custom-task slots: 202 to 210
#define IDM_RESCAN 211
#define IDM_LOG_WINDOW_SHOW 212
#define IDM_HELP_SHOW 213
#define IDM_HOME_PAGE 214
#define IDM_ABOUT 215
#define IDM_LAST_RUN_LOG_OPEN 216
#define IDM_TASK_TIME_LIMIT 217
#define IDM_SCHEDULE 218

// The log window's menu item.
#define IDM_SAVE_LOG 200
