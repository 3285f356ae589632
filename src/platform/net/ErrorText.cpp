/*
 * Maps an error code to a fixed Chinese message through one switch, and builds a general message
 * with the number in it for a code the switch does not list.
 */
#include "ErrorText.h"

#include <platform/LastError.h>
#include <platform/WinInet.h>

namespace platform::net {

std::u16string ErrorText(DWORD error)
{
    // Besides the internet and HTTP codes this covers a few general system errors. A new code
    // needs only its own case line, but its value must differ from the others or the switch does
    // not compile.
    switch (error) {
    case ERROR_INTERNET_TIMEOUT: return u"操作超时";
    case ERROR_INTERNET_INTERNAL_ERROR: return u"发生了内部错误";
    case ERROR_INTERNET_INVALID_URL: return u"URL 无效";
    case ERROR_INTERNET_UNRECOGNIZED_SCHEME: return u"无法识别 URL 的协议";
    case ERROR_INTERNET_NAME_NOT_RESOLVED: return u"无法解析服务器的名称或地址";
    case ERROR_INTERNET_INVALID_OPTION: return u"选项无效";
    case ERROR_INTERNET_BAD_OPTION_LENGTH: return u"选项的长度不对";
    case ERROR_INTERNET_OPERATION_CANCELLED: return u"操作已取消";
    case ERROR_INTERNET_INCORRECT_HANDLE_TYPE: return u"句柄的类型不对";
    case ERROR_INTERNET_INCORRECT_HANDLE_STATE: return u"句柄的状态不允许此操作";
    case ERROR_INTERNET_CANNOT_CONNECT: return u"无法与服务器建立连接";
    case ERROR_INTERNET_CONNECTION_ABORTED: return u"与服务器的连接意外终止";
    case ERROR_INTERNET_CONNECTION_RESET: return u"与服务器的连接已重置";
    case ERROR_INTERNET_SEC_CERT_ERRORS: return u"服务器的证书无效或不受信任";
    case ERROR_INTERNET_SECURE_FAILURE: return u"安全连接出错";
    case ERROR_HTTP_HEADER_NOT_FOUND: return u"找不到请求的标头";
    case ERROR_HTTP_INVALID_SERVER_RESPONSE: return u"服务器的响应无效";
    case ERROR_HTTP_INVALID_HEADER: return u"标头无效";
    case ERROR_HTTP_INVALID_QUERY_REQUEST: return u"查询无效";
    case ERROR_HTTP_HEADER_ALREADY_EXISTS: return u"标头已存在";
    case ERROR_HTTP_REDIRECT_FAILED: return u"重定向失败";
    case ERROR_INTERNET_DISCONNECTED: return u"网络连接已断开";
    case ERROR_INVALID_HANDLE: return u"句柄无效";
    case ERROR_INVALID_PARAMETER: return u"参数错误";
    case ERROR_NOT_ENOUGH_MEMORY: return u"内存不足";
    case ERROR_INSUFFICIENT_BUFFER: return u"缓冲区太小";
    default: break;
    }
    // Keeps the number visible for unlisted codes: 99999 gives "网络错误 99999".
    std::u16string text = u"网络错误 ";
    // std::to_string yields only ASCII digits here, so widening each char gives the right UTF-16
    // unit.
    for (char c : std::to_string(error))
        text += static_cast<char16_t>(c);
    return text;
}

} // namespace platform::net
