// The start-up password is kept as a salted PBKDF2-SHA256 record, never as
// the clear text: "pbkdf2-sha256$<iterations>$<salt>$<key>" with salt and key
// in base64.
#pragma once

#include <QString>

inline constexpr int PasswordIterations = 120000;

// A new record for `password` with a fresh random salt. An empty password
// gives the empty record (no password).
QString MakePasswordRecord(const QString& password);

// Whether `text` has the form of a record (as opposed to a legacy clear value).
bool IsPasswordRecord(const QString& text);

// Whether `typed` is the password of `record`. The derived keys are compared
// in constant time. A malformed or empty record matches nothing.
bool PasswordMatches(const QString& typed, const QString& record);
