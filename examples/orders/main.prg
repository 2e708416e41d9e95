* Orders: turns the day's orders of a bicycle workshop into invoices.
* The coverage log beside this file records one run of it.

SET PROCEDURE TO invoice, pricing, parts, customers ADDITIVE
LOCAL lnBilled

DO OpenTables
lnBilled = 0
SELECT orders
SCAN FOR EMPTY(orders.billed)
   lnBilled = lnBilled + BillOrder(orders.id)
ENDSCAN
? "Billed today: " + TRANSFORM(lnBilled, "999,999.99")
CLOSE TABLES ALL

PROCEDURE OpenTables
   USE data\orders IN 0 SHARED
   USE data\items IN 0 SHARED ORDER order_id
   USE data\customers IN 0 SHARED
   USE data\parts IN 0 SHARED ORDER id
   USE data\invoices IN 0 SHARED
ENDPROC

* Writes the invoice of one order and returns its total.
FUNCTION BillOrder(tnOrder)
   LOCAL loInvoice
   loInvoice = CREATEOBJECT("Invoice", orders.customer)
   SELECT items
   SEEK tnOrder
   SCAN WHILE items.order_id = tnOrder
      loInvoice.AddLine(items.part_id, items.quantity)
   ENDSCAN
   loInvoice.Save(tnOrder)
   REPLACE billed WITH DATE() IN orders
   RETURN loInvoice.nTotal
ENDFUNC
