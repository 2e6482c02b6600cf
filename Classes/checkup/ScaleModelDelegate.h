// Told when the scale's needle has finished turning.
#pragma once

class ScaleModelDelegate {
public:
    virtual void ScaleModelActionEnd() = 0;

protected:
    ~ScaleModelDelegate() = default;
};
