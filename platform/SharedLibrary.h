// A shared library loaded by absolute path and unloaded with the object.
#pragma once

#include <QString>

class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // False when the file cannot be loaded; ErrorString() says why.
    bool Load(const QString& absolutePath);
    void Unload();
    bool IsLoaded() const { return handle_ != nullptr; }
    // Null when the library does not export `name`.
    void* Symbol(const char* name);
    QString ErrorString() const { return error_; }

private:
    void* handle_ = nullptr;
    QString error_;
};
