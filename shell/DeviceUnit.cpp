#include "DeviceUnit.h"

#include "DeviceFunctions.h"
#include "Dialogs.h"
#include "FeatureHooks.h"
#include "MainUnit.h"
#include "Paths.h"
#include "ULocalization.h"

#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <iostream>

namespace {

const char* const WatchName = "ProbeWatch";

// The status bar says so when no probe is open.
void showNoProbe(TShell* Form) {
    const QString text = LocalizedText(QStringLiteral("NoProbe"));
    Form->ShowProbeState(text.isEmpty() ? QStringLiteral("no probe") : text);
}

QTimer* probeWatch(TForm1* Form) {
    return Form->findChild<QTimer*>(QLatin1String(WatchName), Qt::FindDirectChildrenOnly);
}

} // namespace

void BindDeviceLibrary(TForm1* Form) {
    showNoProbe(Form);
    QString reason;
    if (LoadDeviceLibrary(Form->MakerFolder, &reason)) {
        // The serial probe has no generator; saying so here saves a puzzle later.
        const QStringList missing = DeviceFunctions.MissingNames();
        if (!missing.isEmpty())
            std::cerr << "Tavik: the probe library does not offer "
                      << missing.join(QStringLiteral(", ")).toStdString() << '\n';
        Form->USB_FIND->start();
        if (!probeWatch(Form)) {
            // Detection stops once a probe is open; this watch notices when
            // it is unplugged while no measurement reads from it.
            auto* watch = new QTimer(Form);
            watch->setObjectName(QLatin1String(WatchName));
            watch->setInterval(Form->USB_FIND->interval());
            QObject::connect(watch, &QTimer::timeout, Form, [Form] { WatchDevice(Form); });
        }
    } else {
        std::cerr << "Tavik: cannot load the probe library: " << reason.toStdString() << '\n';
        QString text = LocalizedText(QStringLiteral("NotFoundFile")) + QLatin1Char(' ') +
                       LibraryFileName(QStringLiteral("device1.dll"));
        // A file that is there but does not load (damaged, built for another
        // system, missing a library of its own) is not "not found": say why.
        if (QFileInfo::exists(DeviceLibraryPath(Form->MakerFolder)))
            text += QLatin1Char('\n') + reason;
        Dialogs::MessageBox(text, QString(), QMessageBox::Ok);
    }
    DeviceConnected = false;
}

void DetectDevice(TForm1* Form) {
    if (DeviceConnected) {
        DeviceFunctions.CLOSE();
        DeviceConnected = false;
        showNoProbe(Form);
        return;
    }
    if (DeviceFunctions.OPEN() != 0) {
        Form->USB_FIND->stop();
        DeviceConnected = true;
        // The status bar names the probe the practitioner is working with.
        char model[DeviceInfoNameSize] = {};
        std::uint8_t version[3] = {};
        if (DeviceFunctions.GETDLLINFO(model, version))
            Form->MashineLabel->setText(QString::fromLatin1(model, qstrnlen(model, sizeof model - 1)));
        Features().probeConnected(Form);
        if (QTimer* watch = probeWatch(Form))
            watch->start();
        return;
    }
    showNoProbe(Form);
}

void WatchDevice(TForm1* Form) {
    QTimer* watch = probeWatch(Form);
    if (!DeviceConnected) {
        if (watch)
            watch->stop();
        return;
    }
    // A running measurement reads the probe itself and starts the search when a read fails.
    if (Form->TestTimer->isActive())
        return;
    std::uint8_t record[DeviceRecordSize] = {};
    if (DeviceFunctions.GETDATA(record) != 0)
        return;
    // Lost: as after a failed read of the measurement, the next detection
    // tick closes the probe and the one after looks for it again.
    if (watch)
        watch->stop();
    showNoProbe(Form);
    Form->USB_FIND->start();
}

void ApplyDeviceLanguage(TShell* Form) {
    if (!DeviceConnected)
        showNoProbe(Form);
}

void ReleaseDevice() {
    DeviceFunctions.CLOSE();
}
