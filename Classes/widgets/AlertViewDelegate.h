// Told which button of a dialog was pressed: 0 for Yes, 1 for No.
#pragma once

class AlertViewLayer;

class AlertViewDelegate {
public:
    virtual void alertViewClickedButtonAtIndex(AlertViewLayer* alert, int index) = 0;
};
