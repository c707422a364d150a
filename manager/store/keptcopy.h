#pragma once

#include "domain/clock.h"

#include <QByteArray>
#include <QString>

// A file that could be read only in part still holds what the reader did not
// get to, and the next write would replace it. So its bytes are first kept,
// untouched, beside it as "<stem>.damaged-<yyyyMMdd-hhmmss>.xml" (now gives
// the stamp). A copy with the same bytes already there is reused, so reading
// the same file again makes no second copy.
// Returns the copy's file name (no folder), or an empty string with the reason
// in *error.
QString KeepUnreadableCopy(const QString &appDir, const QString &stem, const QByteArray &data, Moment now,
                           QString *error);
