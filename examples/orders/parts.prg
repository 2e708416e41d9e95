* A part is bought as it is, or assembled from other parts.

FUNCTION PartCost(tnPart)
   LOCAL lnCost, lnIndex, laPieces[1]
   lnCost = LOOKUP(parts.cost, tnPart, parts.id, "id")
   IF parts.assembled
      SELECT id, quantity FROM parts WHERE parent = tnPart INTO ARRAY laPieces
      FOR lnIndex = 1 TO ALEN(laPieces, 1)
         lnCost = lnCost + PartCost(laPieces[lnIndex, 1]) * laPieces[lnIndex, 2]
      ENDFOR
   ENDIF
   RETURN lnCost
ENDFUNC
