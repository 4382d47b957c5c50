// A picture file chosen as a client's photo: checked by its content, then
// decoded for the card as the program does before storing it.
#include "ClientPhoto.h"
#include "FuzzSupport.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_ClientPhoto";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)application;
    const QString path = fuzz::WriteInputFile(data, size, ".jpg");
    QByteArray bytes;
    if (ReadPhotoFile(path, bytes) == PhotoFileProblem::None) {
        HasPhoto(bytes);
        DecodePhoto(bytes, QSize(150, 200));
    }
    return 0;
}
