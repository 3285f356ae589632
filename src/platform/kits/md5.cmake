# The MD5 kit: digests of bytes and files, over Crypto++ (linked by the system module).
target_sources(platform_system PRIVATE
  kits/md5/MD5Checksum.cpp)
