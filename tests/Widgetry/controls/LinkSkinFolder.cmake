# cmake -DSKIN=<generated Skin2> -DLINK=<folder beside a test program>/Skin2 -P LinkSkinFolder.cmake
# Leaves a Skin2 that is there already (another room's tests may have laid one out).
if(NOT EXISTS "${LINK}")
  file(CREATE_LINK "${SKIN}" "${LINK}" SYMBOLIC)
endif()
