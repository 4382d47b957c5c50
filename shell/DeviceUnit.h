// The device library at start-up and shutdown, and the probe detection.
#pragma once

class TForm1;
class TShell;

// Loads the device library and binds its entry points; on success starts the
// probe detection (USB_FIND), otherwise says which file is missing and the
// program runs without a probe.
void BindDeviceLibrary(TForm1* Form);
// One detection step, run by USB_FIND. The status bar names the probe found,
// or says that there is none.
void DetectDevice(TForm1* Form);
// While a probe is open and no measurement runs: one check, every detection
// interval, that it still answers; a probe that does not is reported gone at
// once and the detection looks for it again.
void WatchDevice(TForm1* Form);
// After a language change: "no probe" in the new language while none is open.
void ApplyDeviceLanguage(TShell* Form);
// Releases the probe (CLOSE) at shutdown while a measurement runs.
void ReleaseDevice();
