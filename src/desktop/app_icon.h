#pragma once
#include <QIcon>
#include <QPixmap>

namespace morvath {

// The program's icon, drawn rather than shipped: a flask with rising vapour.
QPixmap MorvathIconPixmap(int size);
QIcon MorvathIcon();

}  // namespace morvath
