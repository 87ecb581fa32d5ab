#pragma once
#define DT_VERSION_BINARY 1,0,0,0
#define DT_VERSION_TEXT "1.0"
#define DT_COPYRIGHT "Copyright (C) 2026 Dusktender developers"
