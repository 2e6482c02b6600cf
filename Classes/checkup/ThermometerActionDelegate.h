// Told when the thermometer has finished measuring.
#pragma once

class ThermometerActionDelegate {
public:
    virtual void ThermometerActionEnd() = 0;

protected:
    ~ThermometerActionDelegate() = default;
};
