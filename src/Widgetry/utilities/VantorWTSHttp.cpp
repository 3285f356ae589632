#include <Widgetry/VantorWTS.h>
