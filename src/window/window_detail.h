// The window detail panel 选择夹3: general values, styles and class information.
#pragma once

void ShowWindowDetail();
void ApplyWindowStateButton(int button);
void GoToOwningProcess();
