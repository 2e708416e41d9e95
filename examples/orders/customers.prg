* The share of the price that a customer is let off.

FUNCTION CustomerDiscount(tcCustomer)
   LOCAL lnArea
   lnArea = SELECT()
   SELECT customers
   * No index has this expression, so the table is read until the customer turns up.
   LOCATE FOR UPPER(ALLTRIM(customers.code)) == UPPER(ALLTRIM(tcCustomer))
   SELECT (lnArea)
   RETURN IIF(FOUND("customers"), customers.discount, 0)
ENDFUNC
