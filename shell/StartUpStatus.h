// What the start-up is waiting for, said in a small window of its own while
// the main window is not shown yet: a database server that does not answer
// keeps the start-up waiting for some seconds.
#pragma once

#include <QString>

#include <memory>

class QLabel;

class StartUpStatus {
public:
    // Shows `text` at once in a small window in the middle of the screen.
    explicit StartUpStatus(const QString& text);
    ~StartUpStatus();
    StartUpStatus(const StartUpStatus&) = delete;
    StartUpStatus& operator=(const StartUpStatus&) = delete;

private:
    std::unique_ptr<QLabel> window_;
};
