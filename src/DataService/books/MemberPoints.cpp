#include "books/MemberPoints.h"
