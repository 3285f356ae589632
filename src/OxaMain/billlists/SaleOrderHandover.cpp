/*
 * Keeps one handover value for all callers, JSON null until first written.
 */
#include "billlists/SaleOrderHandover.h"

Json::Value& SaleOrderHandover()
{
    static Json::Value handOver;
    return handOver;
}
