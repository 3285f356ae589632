#include "SkinMenuPictures.h"
