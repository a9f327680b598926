#include "personnel_rules.h"
