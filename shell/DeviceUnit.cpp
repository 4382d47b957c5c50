#include "DeviceUnit.h"

#include "DeviceFunctions.h"
#include "DiagnosticUnit.h"
#include "Dialogs.h"
#include "MainUnit.h"
#include "Paths.h"
#include "ULocalization.h"

#include <QLabel>
#include <QTimer>
#include <iostream>

void BindDeviceLibrary(TForm1* Form) {
    QString reason;
    if (LoadDeviceLibrary(Form->MakerFolder, &reason)) {
        // The serial probe has no generator; saying so here saves a puzzle later.
        const QStringList missing = DeviceFunctions.MissingNames();
        if (!missing.isEmpty())
            std::cerr << "Tavik: the probe library does not offer " << missing.join(QStringLiteral(", ")).toStdString()
                      << '\n';
        Form->USB_FIND->start();
    } else {
        std::cerr << "Tavik: cannot load the probe library: " << reason.toStdString() << '\n';
        Dialogs::MessageBox(LocalizedText(QStringLiteral("NotFoundFile")) + QLatin1Char(' ') +
                                LibraryFileName(QStringLiteral("device1.dll")),
                            QString(), QMessageBox::Ok);
    }
    DeviceConnected = false;
}

void DetectDevice(TForm1* Form) {
    if (DeviceConnected) {
        DeviceFunctions.CLOSE();
        DeviceConnected = false;
        Form->MashineLabel->clear();
        return;
    }
    if (DeviceFunctions.OPEN() != 0) {
        ResetMeasureTrace(Form);
        Form->USB_FIND->stop();
        DeviceConnected = true;
        // The status bar names the probe the practitioner is working with.
        char model[DeviceInfoNameSize] = {};
        std::uint8_t version[3] = {};
        if (DeviceFunctions.GETDLLINFO(model, version))
            Form->MashineLabel->setText(QString::fromLatin1(model, qstrnlen(model, sizeof model - 1)));
        ResumeMeasurement(Form);
    }
}

void ReleaseDevice() { DeviceFunctions.CLOSE(); }

void SwitchOffProgrammes(TForm1* Form) {
    if (Form->TaskTimer->isActive() || Form->SendColorTimer->isActive())
        DeviceFunctions.SETCOLOR(0, 0, 0, 0);
    if (Form->FreqTaskTimer->isActive())
        DeviceFunctions.SETFQ(0, 0.0f);
}

void TForm1::USB_FINDTimer(QObject*) { DetectDevice(this); }
