#include "payroll_ops.h"
