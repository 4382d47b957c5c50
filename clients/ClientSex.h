// The client's sex as the CLIENTS row keeps it (SEX). The card stores the
// index of the sex chosen: "0" male, "1" female; records of older versions
// gave a female client "2". The card and the 3D viewer's body both read the
// column through here, so they agree on every value.
#pragma once

#include <QString>

enum class ClientSex { NotGiven, Male, Female };

// Blanks around the value do not count. An empty value, or one this program
// never writes, is a sex nobody entered: the card shows neither, and the
// viewer shows the man's body, as for every client who is not female.
ClientSex StoredClientSex(const QString& stored);
