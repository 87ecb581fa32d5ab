/* Resource identifiers of the sample plug-in DtDiary. */
#ifndef DTDIARY_RESOURCE_H
#define DTDIARY_RESOURCE_H

#define IDD_SETTINGS 100
#define IDC_FILE 101
#define IDC_BROWSE 102
#define IDC_TEXT 103

#define IDS_SOFT_NAME 1
#define IDS_TASK_NAME 2
#define IDS_COPYRIGHT 3
#define IDS_DEFAULT_TEXT 4
#define IDS_BROWSE_FILTER 5
#define IDS_SAVE_FAILED 6

#endif
