#pragma once

class QLineEdit;

// A dialog's number field read as a base-10 int: 0 when the text is not one or does not fit.
int fieldTextAsInt(const QLineEdit* field);
