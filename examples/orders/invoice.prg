* An invoice while its lines are added up.

DEFINE CLASS Invoice AS Custom
   cCustomer = ""
   nDiscount = 0
   nLines = 0
   nTotal = 0

   PROCEDURE Init(tcCustomer)
      This.cCustomer = tcCustomer
      This.nDiscount = CustomerDiscount(tcCustomer)
   ENDPROC

   PROCEDURE AddLine(tnPart, tnQuantity)
      LOCAL lnPrice
      lnPrice = SalePrice(tnPart, tnQuantity)
      IF lnPrice <= 0
         ERROR "Part " + TRANSFORM(tnPart) + " has no price."
      ENDIF
      This.nLines = This.nLines + 1
      This.nTotal = This.nTotal + RoundMoney(lnPrice * (1 - This.nDiscount))
   ENDPROC

   PROCEDURE Save(tnOrder)
      This.nTotal = RoundMoney(This.nTotal * 1.21)   && With tax.
      INSERT INTO invoices (order_id, customer, issued, lines, total) ;
         VALUES (tnOrder, This.cCustomer, DATE(), This.nLines, This.nTotal)
   ENDPROC
ENDDEFINE
