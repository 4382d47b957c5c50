/*
 * Shows the photo of the client row the clients table is on beside the open-points body pictures,
 * once that panel is built.
 */
#include "OpenPointPhoto.h"

#include "ClientPhoto.h"
#include "DataUnit.h"
#include "OpenPointPanel.h"
#include "Shell.h"

void ShowOpenPointClientPhoto(TShell* Form) {
    auto* points = Form->Built<TOpenPointPanel>(PanelButton::OpenPoint);
    if (!points)
        return;
    TIBTable* clients = DataModule2->ClientsTable;
    // Without an active, non-empty table positioned on a row there is no FOTO field to read, so
    // ShowPhoto gets empty bytes instead.
    const bool client = clients->Active() && !clients->IsEmpty() && !clients->Eof();
    ShowPhoto(points->OpenPointFoto,
              client ? clients->FieldByName(QStringLiteral("FOTO")).AsBytes() : QByteArray());
}
