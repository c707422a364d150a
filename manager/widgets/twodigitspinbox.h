#pragma once

#include <QSpinBox>

// An hour, minute or second field: always two digits, as the list and the
// log write them (09:08:48).
class TwoDigitSpinBox : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int value) const override
    {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    }
};
