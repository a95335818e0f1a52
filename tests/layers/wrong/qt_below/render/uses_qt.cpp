// A drawing source that uses Qt: the layers check must refuse it.

#include <QImage>
