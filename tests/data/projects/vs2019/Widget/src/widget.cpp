#include "Widget.h"
