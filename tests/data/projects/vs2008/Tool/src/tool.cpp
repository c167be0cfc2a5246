#include "Tool.h"
